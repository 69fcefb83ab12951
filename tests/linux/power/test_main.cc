#include <gtest/gtest.h>

#include <QCoreApplication>

// D-Bus replies arrive through Qt's event loop.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

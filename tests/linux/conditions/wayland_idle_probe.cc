// Run inside a Wayland session (the sway test starts one): the idle time the
// compositor tells, and how input starts it again. Input comes from outside,
// through the virtual keyboard: the probe prints "idle" once the compositor
// has told the seat idle, then waits for a line on its input, sent after the
// key, and prints "resumed" once the count has started again.
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <iostream>

#include "linux/wayland/wayland_idle_time.h"

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  auto idle = kestrune::CreateWaylandIdleTime();
  if (!idle) {
    std::cout << "no idle notifications" << std::endl;
    return 1;
  }
  enum class Step { kIdle, kKey, kResumed } step = Step::kIdle;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    const auto milliseconds = idle->IdleFor().value_or(std::chrono::milliseconds(-1)).count();
    if (step == Step::kIdle && milliseconds >= 1500) {
      std::cout << "idle " << milliseconds << std::endl;
      step = Step::kKey;
    } else if (step == Step::kResumed && milliseconds < 1000) {
      std::cout << "resumed " << milliseconds << std::endl;
      application.quit();
    }
  });
  look.start(50);
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    std::string line;
    std::getline(std::cin, line);
    if (step == Step::kKey) step = Step::kResumed;
  });
  QTimer::singleShot(20000, [&] {
    std::cout << "timed out" << std::endl;
    application.exit(1);
  });
  return application.exec();
}

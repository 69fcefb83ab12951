#include "windows/services/window_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrune {
namespace {

// Around the first read's room of 256 characters, and well past it.
TEST(WindowTextTest, ReadsTheWholeTextWhateverItsLength) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  for (const std::size_t length : {0, 1, 254, 255, 256, 257, 511, 512, 3000}) {
    std::wstring text;
    for (std::size_t i = 0; i < length; ++i) text += i % 3 == 0 ? L'关' : L'a' + i % 26;
    ASSERT_TRUE(SetWindowTextW(window, text.c_str()));
    EXPECT_EQ(WindowText(window), text) << length;
  }
  DestroyWindow(window);
  EXPECT_EQ(WindowText(window), L"");  // gone: no text
}

}  // namespace
}  // namespace kestrune

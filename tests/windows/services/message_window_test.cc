#include "windows/services/message_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace kestrune {
namespace {

constexpr UINT kPing = WM_APP + 7;
constexpr const wchar_t* kClass = L"KestruneMessageWindowTest";

// Handles messages until `done` or a few seconds have passed.
void PumpUntil(const bool& done) {
  const ULONGLONG give_up = GetTickCount64() + 5000;
  MSG message;
  while (!done && GetTickCount64() < give_up) {
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
  }
}

// What a worker thread posts is handled on the thread that made the window,
// a message-only window.
TEST(MessageWindowTest, PostsFromAnotherThreadAreHandledOnItsOwnThread) {
  DWORD handled_on = 0;
  bool handled = false;
  MessageWindow window(kClass, [&](UINT message, WPARAM wparam, LPARAM) {
    if (message != kPing) return false;
    handled_on = GetCurrentThreadId();
    handled = wparam == 42;
    return true;
  });
  ASSERT_NE(window.hwnd(), nullptr);
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, kClass, nullptr), window.hwnd());

  std::thread([hwnd = window.hwnd()] { PostMessageW(hwnd, kPing, 42, 0); }).join();
  PumpUntil(handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(handled_on, GetCurrentThreadId());
}

// A handler's error ends at the window; what it does not handle gets the
// default answer; a second window of the same class works alike; and once
// gone, the window is gone.
TEST(MessageWindowTest, ErrorsStopAtTheWindowAndItGoesWithItsOwner) {
  HWND gone = nullptr;
  {
    MessageWindow window(kClass, [](UINT message, WPARAM, LPARAM) {
      if (message == kPing) throw std::runtime_error("handler failed");
      return false;
    });
    MessageWindow second(kClass, [](UINT message, WPARAM, LPARAM) { return message == kPing; });
    EXPECT_EQ(SendMessageW(window.hwnd(), kPing, 0, 0), 0);
    EXPECT_EQ(SendMessageW(window.hwnd(), WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_NE(second.hwnd(), nullptr);
    EXPECT_EQ(SendMessageW(second.hwnd(), kPing, 0, 0), 0);
    gone = window.hwnd();
  }
  EXPECT_FALSE(IsWindow(gone));
}

}  // namespace
}  // namespace kestrune

// The tray icon is placed later than its window is made: what happens to it
// before and after, on a stand-in for the shell.

#include "windows/views/tray_window.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/program/main_form.h"
#include "tests/support/harness.h"

namespace kestrune {
namespace {

// The tip is copied into a string of its own, because the shell data belongs to the caller and may
// be gone when a test looks.
struct IconCall {
  DWORD message;
  std::wstring tip;
};

class TrayWindowTest : public ::testing::Test {
 protected:
  TrayWindowTest() { h_.Start(); }

  // Records a call even when it refuses it. The answer is read from accepts_ at each call, so a
  // test may set it after making the window; the fixture has to outlive the returned function.
  NotifyIconCall Shell() {
    return [this](DWORD message, NOTIFYICONDATAW* data) {
      calls_.push_back({message, data->szTip});
      return accepts_ ? TRUE : FALSE;
    };
  }
  // Registering the same text gives the same message number throughout the session, so the window
  // takes this for the shell's own announcement.
  void NewTaskbar(const TrayWindow& tray) {
    SendMessageW(tray.hwnd(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  }

  Harness h_;
  std::vector<IconCall> calls_;
  bool accepts_ = true;
};

TEST_F(TrayWindowTest, TheIconGoesInOnceWhenPlacedWithTheHintOfThatMoment) {
  {
    // The inner block ends the tray window's life before the last checks, which expect its
    // destructor to send NIM_DELETE.
    TrayWindow tray(*h_.form, nullptr, Shell());
    h_.form->tray.SetHint("将在 23:30 关机");
    NewTaskbar(tray);
    EXPECT_TRUE(calls_.empty()) << "nothing reaches the shell before the icon is placed";

    tray.PlaceIcon();
    // The second placement has to add nothing: the count below stays at one.
    tray.PlaceIcon();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls_[0].tip, L"将在 23:30 关机");
    EXPECT_TRUE(h_.form->tray.Available());

    NewTaskbar(tray);
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[1].message, static_cast<DWORD>(NIM_ADD)) << "back in a new taskbar";
  }
  ASSERT_EQ(calls_.size(), 3u);
  EXPECT_EQ(calls_[2].message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayWindowTest, ARefusedIconLeavesTheProgramWithItsTaskbarButton) {
  accepts_ = false;
  TrayWindow tray(*h_.form, nullptr, Shell());
  EXPECT_TRUE(h_.form->tray.Available()) << "no answer yet";
  tray.PlaceIcon();
  EXPECT_FALSE(h_.form->tray.Available());

  // With the icon refused, minimising must keep the taskbar button, or the user would have no way
  // back to the window.
  h_.form->tray.MinimizeToTray();
  EXPECT_TRUE(h_.app.minimized);
  EXPECT_TRUE(h_.app.taskbar_button);
  NewTaskbar(tray);
  EXPECT_EQ(calls_.size(), 1u) << "not offered again";
}

TEST_F(TrayWindowTest, AnIconTakenOutBeforeItsTimeIsNeverPlaced) {
  // The session ends while the program is still starting.
  TrayWindow tray(*h_.form, nullptr, Shell());
  // Removing an icon that was never added sends no NIM_DELETE either, so the list stays empty.
  tray.Remove();
  tray.PlaceIcon();
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace kestrune

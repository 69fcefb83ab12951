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

// Runs the tray window against a function that stands in for the shell: it records each message
// with its tip and accepts or refuses by a flag the tests flip. They drive the window with
// PlaceIcon, Remove, the retry timer's message and the taskbar's broadcast, then check the
// recorded calls and whether the core counts the tray as available. PlaceIcon has to come before
// anything is sent, and Remove is final.
struct IconCall {
  DWORD message;
  std::wstring tip;
};

class TrayWindowTest : public ::testing::Test {
 protected:
  TrayWindowTest() { h_.Start(); }

  // The function keeps `this`, so a tray window must not outlive the fixture. It reads the flag at
  // each call, so a flip also reaches a window already made.
  NotifyIconCall Shell() {
    return [this](DWORD message, NOTIFYICONDATAW* data) {
      calls_.push_back({message, data->szTip});
      return accepts_ ? TRUE : FALSE;
    };
  }
  // Registering the same name gives the same message number throughout the session, so this is the
  // number the window knows Explorer's announcement by.
  void NewTaskbar(const TrayWindow& tray) {
    SendMessageW(tray.hwnd(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  }

  Harness h_;
  std::vector<IconCall> calls_;
  bool accepts_ = true;
};

TEST_F(TrayWindowTest, TheIconGoesInOnceWhenPlacedWithTheHintOfThatMoment) {
  {
    // Has a block of its own so that its destructor has run before the last checks, which expect
    // the icon's removal.
    TrayWindow tray(*h_.form, nullptr, Shell());
    h_.form->tray.SetHintLines({"将在 23:30 关机"});
    NewTaskbar(tray);
    EXPECT_TRUE(calls_.empty()) << "nothing reaches the shell before the icon is placed";

    tray.PlaceIcon();
    // The second call must add nothing, hence the single recorded call.
    tray.PlaceIcon();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls_[0].tip, L"将在 23:30 关机");
    EXPECT_TRUE(h_.form->tray.Available());

    // A new taskbar starts without the old icons, so the icon has to be added again though it was
    // accepted before.
    NewTaskbar(tray);
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[1].message, static_cast<DWORD>(NIM_ADD)) << "back in a new taskbar";
  }
  ASSERT_EQ(calls_.size(), 3u);
  EXPECT_EQ(calls_[2].message, static_cast<DWORD>(NIM_DELETE));
}

// At a logon start Explorer is often not ready: a refused icon leaves the
// program with its taskbar button until a later offer is taken, on the retry
// timer or when the taskbar is made.
TEST_F(TrayWindowTest, ARefusedIconIsOfferedAgainUntilTheShellTakesIt) {
  accepts_ = false;
  TrayWindow tray(*h_.form, nullptr, Shell());
  EXPECT_TRUE(h_.form->tray.Available()) << "no answer yet";
  tray.PlaceIcon();
  EXPECT_FALSE(h_.form->tray.Available());
  ASSERT_EQ(calls_.size(), 2u);
  EXPECT_EQ(calls_[0].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(calls_[1].message, static_cast<DWORD>(NIM_MODIFY))
      << "an add that timed out may have put it in all the same";

  // Without an icon, hiding the taskbar button would leave the user no way back to the window.
  h_.form->tray.MinimizeToTray();
  EXPECT_TRUE(h_.app.minimized);
  EXPECT_TRUE(h_.app.taskbar_button);

  // The timer's message is sent by hand, so no time has to pass. The refused offer again makes two
  // calls, an add and a modify.
  SendMessageW(tray.hwnd(), WM_TIMER, TrayWindow::kRetryTimer, 0);
  EXPECT_EQ(calls_.size(), 4u) << "offered again";
  EXPECT_FALSE(h_.form->tray.Available());

  accepts_ = true;
  SendMessageW(tray.hwnd(), WM_TIMER, TrayWindow::kRetryTimer, 0);
  ASSERT_GE(calls_.size(), 5u);
  EXPECT_EQ(calls_[4].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_TRUE(h_.form->tray.Available());
  const std::size_t in = calls_.size();
  SendMessageW(tray.hwnd(), WM_TIMER, TrayWindow::kRetryTimer, 0);
  EXPECT_EQ(calls_.size(), in) << "no offers once it is in";
}

TEST_F(TrayWindowTest, ANewTaskbarTakesTheIconAfterRefusalsAndAfterItWasIn) {
  accepts_ = false;
  TrayWindow tray(*h_.form, nullptr, Shell());
  tray.PlaceIcon();
  ASSERT_FALSE(h_.form->tray.Available());

  accepts_ = true;
  NewTaskbar(tray);
  EXPECT_EQ(calls_.back().message, static_cast<DWORD>(NIM_ADD));
  EXPECT_TRUE(h_.form->tray.Available());
  // Two rounds show that being added again does not use up the answer to the next taskbar.
  for (int restart = 0; restart < 2; ++restart) {
    const std::size_t before = calls_.size();
    NewTaskbar(tray);
    ASSERT_EQ(calls_.size(), before + 1) << "every new taskbar";
    EXPECT_EQ(calls_.back().message, static_cast<DWORD>(NIM_ADD));
  }

  tray.Remove();
  // Counted after Remove, so that its own call to the shell is left out of the comparison.
  const std::size_t after_remove = calls_.size();
  NewTaskbar(tray);
  SendMessageW(tray.hwnd(), WM_TIMER, TrayWindow::kRetryTimer, 0);
  EXPECT_EQ(calls_.size(), after_remove) << "taken out for good";
}

TEST_F(TrayWindowTest, TheRetryTimerRunsOnItsOwn) {
  accepts_ = false;
  TrayWindow tray(*h_.form, nullptr, Shell());
  tray.PlaceIcon();
  accepts_ = true;
  // Ten seconds are ample for a first retry due after one; a timer that never fires fails the test
  // instead of hanging it.
  const ULONGLONG give_up = GetTickCount64() + 10000;
  while (!h_.form->tray.Available() && GetTickCount64() < give_up) {
    // A timer's message is delivered only while the thread takes messages from its queue, so the
    // test has to pump them.
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    } else {
      // Sleeps until a message comes, but for 100 ms at most, so that the deadline is still looked
      // at.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
  }
  EXPECT_TRUE(h_.form->tray.Available()) << "in at the first retry, a second later";
}

// The delay is 1000 ms doubled for each refusal after the first: the sixth gives 32000, and the
// seventh would give 64000 but is held at 60000. At 50 refusals plain doubling would overflow a
// UINT, so the limit has to hold there too.
TEST(TrayRetryDelayTest, FromOneSecondDoublingToAMinute) {
  const struct {
    int refusals;
    UINT delay_ms;
  } rows[] = {{1, 1000}, {2, 2000}, {3, 4000}, {6, 32000}, {7, 60000}, {50, 60000}};
  for (const auto& row : rows)
    EXPECT_EQ(TrayRetryDelayMs(row.refusals), row.delay_ms) << row.refusals;
}

TEST_F(TrayWindowTest, AnIconTakenOutBeforeItsTimeIsNeverPlaced) {
  // The session ends while the program is still starting.
  TrayWindow tray(*h_.form, nullptr, Shell());
  // Removing comes first here, so neither an add nor a delete may reach the shell.
  tray.Remove();
  tray.PlaceIcon();
  EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace kestrune

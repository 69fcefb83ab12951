/*
 * Checks how a shutdown notice is shown, withdrawn or replaced by a flashing taskbar button,
 * without touching the real tray. The fixture hands the notifier a recorder in place of the shell
 * call, and the tests then read back the message and structure of each call. Where the user's
 * state matters, two more lambdas supply that state and note the flashes. The last two tests need
 * no fixture: one asks the real system for its state, the other decodes callback messages from the
 * icon.
 */
#include "windows/services/tray_balloon.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// Keeps the structure by value, so a test can read it after the call that passed the pointer has
// returned.
struct BalloonCall {
  DWORD message;
  NOTIFYICONDATAW data;
};

class TrayBalloonTest : public ::testing::Test {
 protected:
  // The result captures the fixture, so it must not outlive the test. TRUE plays a shell that
  // accepted the balloon, without which a later withdrawal sends nothing.
  NotifyIconCall Recorder() {
    return [this](DWORD message, NOTIFYICONDATAW* data) {
      calls_.push_back({message, *data});
      return TRUE;
    };
  }
  std::vector<BalloonCall> calls_;
  // Names no real window. The value is only compared, since the recorder passes nothing on to the
  // system.
  const HWND window_ = reinterpret_cast<HWND>(0x1234);
};

TEST_F(TrayBalloonTest, TheNoticeGoesToTheTrayIconAsABalloon) {
  TrayBalloonNotifier notifier(window_, 7, Recorder());
  notifier.Show({"将在 23:30 关机", "请注意保存尚未保存的文件...", "推迟10分钟", "取消", ""});
  ASSERT_EQ(calls_.size(), 1u);
  const BalloonCall& call = calls_[0];
  EXPECT_EQ(call.message, static_cast<DWORD>(NIM_MODIFY));
  EXPECT_EQ(call.data.cbSize, sizeof(NOTIFYICONDATAW));
  EXPECT_EQ(call.data.hWnd, window_);
  EXPECT_EQ(call.data.uID, 7u);
  EXPECT_EQ(call.data.uFlags, static_cast<UINT>(NIF_INFO)) << "icon, tip and message stay";
  EXPECT_EQ(call.data.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
  EXPECT_EQ(std::wstring(call.data.szInfoTitle), L"将在 23:30 关机");
  EXPECT_EQ(std::wstring(call.data.szInfo), L"请注意保存尚未保存的文件...");

  // The second withdrawal must add no call: one for the balloon and one for its removal make two.
  notifier.Withdraw();
  notifier.Withdraw();
  ASSERT_EQ(calls_.size(), 2u) << "one withdrawal for one balloon";
  EXPECT_EQ(calls_[1].data.uFlags, static_cast<UINT>(NIF_INFO));
  EXPECT_EQ(calls_[1].data.szInfo[0], L'\0');
}

TEST_F(TrayBalloonTest, OverlongTextsAreCutWithoutSplittingACharacter) {
  // 63 characters fit the title with its terminating zero; the 63rd here is
  // the first half of a surrogate pair, which must not stand alone.
  const std::string title = std::string(62, 'a') + "\xF0\x9F\x98\x80" + "tail";
  ShowTrayBalloon(window_, 1, title, std::string(300, 'b'), Recorder());
  ASSERT_EQ(calls_.size(), 1u);
  // The emoji takes two UTF-16 units, and 62 + 2 = 64 is one more than fits, so the pair is
  // dropped whole and 62 letters stay.
  EXPECT_EQ(std::wstring(calls_[0].data.szInfoTitle), std::wstring(62, L'a'));
  // szInfo holds 256 units, so 255 of the 300 letters fit before the terminating zero.
  EXPECT_EQ(std::wstring(calls_[0].data.szInfo), std::wstring(255, L'b'));
}

TEST_F(TrayBalloonTest, NoWithdrawalWhenTheShellRefusedTheBalloon) {
  std::vector<DWORD> messages;
  TrayBalloonNotifier notifier(window_, 1, [&](DWORD message, NOTIFYICONDATAW*) {
    messages.push_back(message);
    // With the balloon refused there is nothing to take away, so the one message counted below is
    // the attempt to show it.
    return FALSE;
  });
  notifier.Show({"t", "b", "p", "c", ""});
  notifier.Withdraw();
  EXPECT_EQ(messages.size(), 1u);
}

// A balloon must not pop up over a presentation or a full-screen game: the
// taskbar button flashes instead, and stops when the notice is withdrawn.
TEST_F(TrayBalloonTest, ABusyUserGetsAFlashingTaskbarButtonInstead) {
  const struct {
    std::optional<QUERY_USER_NOTIFICATION_STATE> state;
    bool balloon;
  } rows[] = {
      {QUNS_ACCEPTS_NOTIFICATIONS, true},
      {QUNS_QUIET_TIME, true},
      {std::nullopt, true},  // the shell does not say
      {QUNS_PRESENTATION_MODE, false},
      {QUNS_RUNNING_D3D_FULL_SCREEN, false},
      {QUNS_BUSY, false},
      {static_cast<QUERY_USER_NOTIFICATION_STATE>(kFullScreenAppState), false},
      {QUNS_NOT_PRESENT, false},
  };
  for (const auto& row : rows) {
    // -1 marks the row without a state; the real states start at 1.
    SCOPED_TRACE(row.state ? static_cast<int>(*row.state) : -1);
    // The recorder's list lives in the fixture and would carry over from the previous row, while
    // flashes starts empty each time.
    calls_.clear();
    std::vector<bool> flashes;
    TrayBalloonNotifier notifier(
        window_, 1, Recorder(), [&] { return row.state; }, [&](bool on) { flashes.push_back(on); });
    notifier.Show({"将在 23:30 关机", "b", "p", "c", ""});
    EXPECT_EQ(calls_.size(), row.balloon ? 1u : 0u);
    EXPECT_EQ(flashes.size(), row.balloon ? 0u : 1u);
    notifier.Withdraw();
    if (row.balloon) {
      EXPECT_TRUE(flashes.empty());
    } else {
      // Show turns the flashing on and Withdraw turns it off.
      EXPECT_EQ(flashes, (std::vector<bool>{true, false}));
      EXPECT_TRUE(calls_.empty()) << "no balloon to take away";
    }
  }
}

TEST(NotificationStateTest, TheSystemsAnswerUnderWineIsOneOfItsStates) {
  // Wine answers that notices are welcome; Windows with whatever holds now.
  const std::optional<QUERY_USER_NOTIFICATION_STATE> state = SystemNotificationState();
  ASSERT_TRUE(state);
  EXPECT_GE(static_cast<int>(*state), static_cast<int>(QUNS_NOT_PRESENT));
  EXPECT_LE(static_cast<int>(*state), kFullScreenAppState);
}

TEST(BalloonEventTest, ReadsTheIconsCallbackMessage) {
  const struct {
    LPARAM lparam;
    BalloonEvent event;
  } rows[] = {
      {NIN_BALLOONUSERCLICK, BalloonEvent::kClicked},
      {MAKELPARAM(NIN_BALLOONUSERCLICK, 7), BalloonEvent::kClicked},  // the newer version's form
      {NIN_BALLOONTIMEOUT, BalloonEvent::kClosed},
      {NIN_BALLOONSHOW, BalloonEvent::kNone},
      {NIN_BALLOONHIDE, BalloonEvent::kNone},  // also when replaced by the next balloon
      {WM_LBUTTONDBLCLK, BalloonEvent::kNone},
  };
  for (const auto& row : rows) {
    // The row with 7 in the high word passes only if the event is taken from the low word alone.
    EXPECT_EQ(BalloonEventOf(row.lparam), row.event) << row.lparam;
  }
}

}  // namespace
}  // namespace kestrune

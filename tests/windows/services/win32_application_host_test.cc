#include "windows/services/win32_application_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

HWND OwnedWindow(HWND owner) {
  return CreateWindowExW(0, L"STATIC", L"owned", WS_POPUP | WS_CAPTION, 10, 10, 100, 50, owner,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(Win32ApplicationHostTest, MinimisingHidesOwnedWindowsAndRestoringBringsBackOnlyThose) {
  Win32ApplicationHost host(nullptr);
  const HWND shown = OwnedWindow(host.hwnd());
  // Never shown, so it stands for a window the program keeps hidden; restoring must bring back
  // just what minimising hid.
  const HWND hidden_by_program = OwnedWindow(host.hwnd());
  ShowWindow(host.hwnd(), SW_SHOWNA);
  ShowWindow(shown, SW_SHOWNA);

  host.MinimizeApplication();
  EXPECT_TRUE(host.IsApplicationMinimized());
  EXPECT_FALSE(IsWindowVisible(shown));

  host.RestoreApplication();
  EXPECT_FALSE(host.IsApplicationMinimized());
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_FALSE(IsWindowVisible(hidden_by_program));

  DestroyWindow(shown);
  DestroyWindow(hidden_by_program);
}

// The tray icon comes after the first paint; a program minimised sooner
// (a command's arming, the start at logon) gets it before it hides.
TEST(Win32ApplicationHostTest, WhatTheMinimisedProgramNeedsIsReadiedFirst) {
  Win32ApplicationHost host(nullptr);
  ShowWindow(host.hwnd(), SW_SHOWNA);
  // Records the state seen inside the callback: a single false entry proves that it ran once,
  // before the host counted as minimised.
  std::vector<bool> minimised_when_readied;
  host.BeforeMinimize = [&] { minimised_when_readied.push_back(host.IsApplicationMinimized()); };
  host.MinimizeApplication();
  EXPECT_EQ(minimised_when_readied, std::vector<bool>{false});
}

TEST(Win32ApplicationHostTest, TheTaskbarButtonFollowsTheApplicationWindow) {
  Win32ApplicationHost host(nullptr);
  host.SetTaskbarButtonVisible(true);
  EXPECT_TRUE(IsWindowVisible(host.hwnd()));
  host.MinimizeApplication();
  host.SetTaskbarButtonVisible(false);
  EXPECT_FALSE(IsWindowVisible(host.hwnd()));
  EXPECT_TRUE(host.IsApplicationMinimized());
  host.SetTaskbarButtonVisible(true);
  EXPECT_TRUE(IsWindowVisible(host.hwnd()));
  EXPECT_TRUE(host.IsApplicationMinimized());  // shown again, still minimised
}

TEST(Win32ApplicationHostTest, UserMinimiseAndRestoreAreReportedNotCarriedOut) {
  Win32ApplicationHost host(nullptr);
  int minimised = 0;
  int restored = 0;
  host.OnUserMinimize = [&] { ++minimised; };
  host.OnUserRestore = [&] { ++restored; };
  SendMessageW(host.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_EQ(minimised, 1);
  EXPECT_FALSE(host.IsApplicationMinimized());
  // Minimised by the program first, so that SC_RESTORE reaches a host with something to restore.
  host.MinimizeApplication();
  SendMessageW(host.hwnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(restored, 1);
}

// The system's word of a sleep comes to the unowned top-level window; the
// resume comes once or twice (the second when the user is back).
TEST(Win32ApplicationHostTest, TheSystemsSleepAndResumeAreReported) {
  Win32ApplicationHost host(nullptr);
  std::vector<std::string> heard;
  host.OnGoingToSleep = [&] { heard.push_back("sleep"); };
  host.OnResumed = [&] { heard.push_back("resume"); };
  const WPARAM events[] = {PBT_APMSUSPEND, PBT_APMRESUMEAUTOMATIC, PBT_APMRESUMESUSPEND,
                           PBT_APMPOWERSTATUSCHANGE};
  for (const WPARAM event : events) {
    EXPECT_EQ(SendMessageW(host.hwnd(), WM_POWERBROADCAST, event, 0), TRUE);
  }
  // As the system sends it, through the message loop.
  PostMessageW(host.hwnd(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  EXPECT_EQ(heard, (std::vector<std::string>{"sleep", "resume", "resume", "resume"}));
}

}  // namespace
}  // namespace kestrune

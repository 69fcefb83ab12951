#include "windows/services/shutdown_blockers.h"

#include <gtest/gtest.h>

#include <string>

#include "os/windows/utf16.h"
#include "tests/windows/alerts/probe_process.h"

namespace kestrune {
namespace {

TEST(ShutdownBlockersTest, NamesTheWindowsProcessAndItsReason) {
  ProbeProcess probe;
  ASSERT_TRUE(probe.Window()) << "the probe's window did not appear";
  // The system's answer stands in for the window: the enumeration, the
  // owner's name across processes and the text conversion are what is tried.
  const HWND probe_window = probe.Window();
  int asked = 0;
  const BlockReasonReader read = [&](HWND window, std::wstring& reason) {
    ++asked;
    if (window != probe_window) return false;
    reason = kProbeReason;
    return true;
  };
  std::vector<Blocker> answer;
  ShutdownBlockers(read).Query(BlockerScope::kShutdown, [&](std::vector<Blocker> blockers) {
    answer = std::move(blockers);
  });
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].who, "kestrune_blocker_probe");
  EXPECT_EQ(answer[0].why, WideToUtf8(kProbeReason));
  EXPECT_GE(asked, 1);
}

TEST(ShutdownBlockersTest, SleepIsNotAskedAbout) {
  int asked = 0;
  bool answered = false;
  ShutdownBlockers([&](HWND, std::wstring&) {
    return ++asked, false;
  }).Query(BlockerScope::kSleep, [&](std::vector<Blocker> blockers) {
    answered = true;
    EXPECT_TRUE(blockers.empty());
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(asked, 0);
}

TEST(ShutdownBlockersTest, TheSystemsReaderReadsTheProbesReasonWhereTheSystemHasIt) {
  ProbeProcess probe;
  ASSERT_TRUE(probe.Window());
  const bool system_has_query =
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "ShutdownBlockReasonQuery") != nullptr;
  std::wstring reason;
  const bool found = SystemBlockReasonReader()(probe.Window(), reason);
  if (!system_has_query) {
    // Wine's user32 has no ShutdownBlockReasonQuery: nothing is found, and
    // the program still starts, since the function is looked up, not imported.
    EXPECT_FALSE(found);
    GTEST_SKIP() << "this system has no ShutdownBlockReasonQuery";
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(reason, kProbeReason);
  EXPECT_EQ(WindowOwnerName(probe.Window()), "kestrune_blocker_probe");
}

}  // namespace
}  // namespace kestrune

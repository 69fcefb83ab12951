#include "windows/services/win32_process_end_watch.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/windows/services/process_probes.h"

namespace kestrune {
namespace {

// Long enough for a missed event to show: a look at the list where no handle
// could be had runs once a second.
constexpr int kQuietMilliseconds = 1500;
constexpr int kGiveUpMilliseconds = 10000;

// A running process is told of once, on this thread, when it ends, and not
// before; one already ended, and ids no process can have, give no wait.
TEST(Win32ProcessEndWatchTest, TellsOnceWhenTheProcessEnds) {
  Win32ProcessEndWatch watch;
  ProcessProbe probe(ProbeExe());
  ASSERT_TRUE(probe.Running());
  int told = 0;
  DWORD told_on = 0;
  const auto wait = watch.WaitForProcess(probe.Id(), [&] {
    ++told;
    told_on = GetCurrentThreadId();
  });
  ASSERT_NE(wait, nullptr);
  EXPECT_FALSE(PumpMessagesUntil([&] { return told > 0; }, kQuietMilliseconds));

  const DWORD id = probe.Id();
  probe.End();
  EXPECT_TRUE(PumpMessagesUntil([&] { return told > 0; }, kGiveUpMilliseconds));
  PumpMessagesUntil([] { return false; }, 300);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(told_on, GetCurrentThreadId());

  for (const std::int64_t gone :
       {std::int64_t{id}, std::int64_t{0}, std::int64_t{-5}, std::int64_t{1} << 40}) {
    EXPECT_EQ(watch.WaitForProcess(gone, [] {}), nullptr) << gone;
  }
}

// A wait dropped before the end hears nothing, even when the end was already
// on its way; another wait on the same process is told.
TEST(Win32ProcessEndWatchTest, ADroppedWaitIsNotTold) {
  Win32ProcessEndWatch watch;
  ProcessProbe probe(ProbeExe());
  ASSERT_TRUE(probe.Running());
  bool dropped_told = false;
  bool kept_told = false;
  auto dropped = watch.WaitForProcess(probe.Id(), [&] { dropped_told = true; });
  const auto kept = watch.WaitForProcess(probe.Id(), [&] { kept_told = true; });
  ASSERT_NE(dropped, nullptr);
  ASSERT_NE(kept, nullptr);
  probe.End();
  // The end is posted but not yet handled: dropping now must still stop it.
  Sleep(200);
  dropped.reset();
  EXPECT_TRUE(PumpMessagesUntil([&] { return kept_told; }, kGiveUpMilliseconds));
  EXPECT_FALSE(dropped_told);
}

// The caller may drop its wait from inside the call, as a plan that ends
// does.
TEST(Win32ProcessEndWatchTest, TheWaitMayBeDroppedWhileItTells) {
  Win32ProcessEndWatch watch;
  ProcessProbe probe(ProbeExe());
  std::unique_ptr<ProcessWait> wait;
  bool told = false;
  wait = watch.WaitForProcess(probe.Id(), [&] {
    told = true;
    wait.reset();
  });
  ASSERT_NE(wait, nullptr);
  probe.End();
  EXPECT_TRUE(PumpMessagesUntil([&] { return told; }, kGiveUpMilliseconds));
  EXPECT_EQ(wait, nullptr);
}

// A name is awaited until the last process of it has gone, whatever case
// and with or without ".exe" the user typed.
TEST(Win32ProcessEndWatchTest, ANameEndsWithItsLastProcess) {
  RenamedProbe renamed;
  ASSERT_TRUE(renamed.Copied());
  Win32ProcessEndWatch watch;
  EXPECT_EQ(watch.WaitForProgram(renamed.TypedName(), [] {}), nullptr) << "none runs yet";

  ProcessProbe first(renamed.Path());
  ProcessProbe second(renamed.Path());
  ASSERT_TRUE(first.Running());
  ASSERT_TRUE(second.Running());
  int told = 0;
  const auto wait = watch.WaitForProgram(renamed.TypedName(), [&] { ++told; });
  ASSERT_NE(wait, nullptr);
  first.End();
  EXPECT_FALSE(PumpMessagesUntil([&] { return told > 0; }, kQuietMilliseconds))
      << "one of the two still runs";
  second.End();
  EXPECT_TRUE(PumpMessagesUntil([&] { return told > 0; }, kGiveUpMilliseconds));
  PumpMessagesUntil([] { return false; }, 1500);
  EXPECT_EQ(told, 1);
}

// One started after the wait began is found when those awaited have ended,
// and the wait goes on for it.
TEST(Win32ProcessEndWatchTest, ANameStartedAgainMeanwhileIsAwaitedToo) {
  RenamedProbe renamed;
  ASSERT_TRUE(renamed.Copied());
  Win32ProcessEndWatch watch;
  ProcessProbe first(renamed.Path());
  ASSERT_TRUE(first.Running());
  int told = 0;
  const auto wait = watch.WaitForProgram(renamed.TypedName(), [&] { ++told; });
  ASSERT_NE(wait, nullptr);
  ProcessProbe later(renamed.Path());
  ASSERT_TRUE(later.Running());
  first.End();
  EXPECT_FALSE(PumpMessagesUntil([&] { return told > 0; }, kQuietMilliseconds))
      << "the one started later still runs";
  later.End();
  EXPECT_TRUE(PumpMessagesUntil([&] { return told > 0; }, kGiveUpMilliseconds));
  PumpMessagesUntil([] { return false; }, 300);
  EXPECT_EQ(told, 1);
}

// While the process list cannot be taken nothing is concluded; the next
// list that shows the program gone ends the wait.
TEST(Win32ProcessEndWatchTest, AListThatFailsSaysNothing) {
  int looks = 0;
  Win32ProcessEndWatch watch([&]() -> std::optional<std::vector<RunningProcess>> {
    ++looks;
    if (looks == 1) return std::vector<RunningProcess>{{42, L"render.exe"}};
    if (looks == 2) return std::nullopt;
    return std::vector<RunningProcess>{{7, L"other.exe"}};
  });
  bool told = false;
  const auto wait = watch.WaitForProgram("render", [&] { told = true; });
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(PumpMessagesUntil([&] { return looks >= 2; }, kGiveUpMilliseconds));
  EXPECT_FALSE(told);
  EXPECT_TRUE(PumpMessagesUntil([&] { return told; }, kGiveUpMilliseconds));
  EXPECT_EQ(looks, 3);
}

TEST(IsProgramNamedTest, MatchesWhatAUserWouldType) {
  const struct {
    const wchar_t* executable;
    const wchar_t* typed;
    bool matches;
  } rows[] = {
      {L"firefox.exe", L"firefox.exe", true},
      {L"firefox.exe", L"Firefox", true},
      {L"FIREFOX.EXE", L"firefox.exe", true},
      {L"firefox.exe", L"C:\\Program Files\\Mozilla Firefox\\firefox.exe", true},
      {L"firefox.exe", L"fire", false},
      {L"firefox.exe", L"firefox.ex", false},
      {L"渲染器.exe", L"渲染器", true},
      {L"firefox.exe", L"", false},
      {L"firefox.exe", L"C:\\Apps\\", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(IsProgramNamed(row.executable, row.typed), row.matches)
        << "executable " << static_cast<const void*>(row.executable) << " row " << (&row - rows);
  }
}

}  // namespace
}  // namespace kestrune

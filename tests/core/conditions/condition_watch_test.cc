/*
 * Drives a ConditionPlanWatch over fake sources and a fake clock, and checks when its conditions
 * count as met, when arming is refused, and how progress and refusals are put into words. Start
 * either hands back a watch or a refusal that says why. After that, Observe is called with the
 * current time, and AllMet and Progress are asked for the outcome. A test changes a source first
 * and then lets seconds pass, because most changes show up only at the next reading. The end of a
 * process is the exception: it also calls back at once.
 */
#include "core/conditions/condition_watch.h"

#include <gtest/gtest.h>

#include "core/conditions/no_condition_sources.h"
#include "tests/support/condition_values.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_conditions.h"

namespace kestrune {
namespace {

using std::chrono::milliseconds;

// The sources on a fake clock, read once a second as the schedule's tick does.
struct Watched {
  Watched() : sources(clock) {}

  // The callback keeps a pointer to this Watched, so the object must stay in place and outlive the
  // watch. The tests declare it first, which means it is destroyed last.
  ConditionPlanWatch::Started Start(const Conditions& conditions) {
    return ConditionPlanWatch::Start(conditions, sources.Sources(), milliseconds(clock.ms()),
                                     [this] { ++news; });
  }
  // Seconds pass; the watch reads at each.
  void Seconds(ConditionPlanWatch& watch, int seconds) {
    for (int i = 0; i < seconds; ++i) {
      // The clock moves before the reading, so the first Observe comes one second after Start and
      // the last one falls on the current time.
      clock.AdvanceMs(1000);
      watch.Observe(milliseconds(clock.ms()));
    }
  }

  // The clock must stay declared above the sources: members are initialised in this order, and the
  // sources are constructed from it.
  FakeClock clock{2026, 12, 15, 10, 0, 0};
  FakeConditionSources sources;
  int news = 0;
};

TEST(ConditionWatchTest, AProgramEndsWhenItsLastProcessHasGoneAndHoldsFromThen) {
  Watched w;
  w.sources.processes.Run(10, "ffmpeg");
  w.sources.processes.Run(11, "ffmpeg");
  auto started = w.Start({ProgramNamed("ffmpeg")});
  ASSERT_TRUE(started.watch);
  ConditionPlanWatch& watch = *started.watch;
  w.Seconds(watch, 2);
  w.sources.processes.End(10);
  w.Seconds(watch, 1);
  EXPECT_FALSE(watch.AllMet()) << "one of the two still runs";
  EXPECT_EQ(w.news, 0);
  w.sources.processes.End(11);
  EXPECT_EQ(w.news, 1) << "the end is news between readings";
  // The callback is only a signal. The test takes a reading at the same moment before it asks for
  // the result, and the held time runs from that reading: three more seconds give exactly 3.
  watch.Observe(milliseconds(w.clock.ms()));
  EXPECT_TRUE(watch.AllMet()) << "no minutes to wait";
  w.Seconds(watch, 3);
  EXPECT_EQ(watch.Progress()[0].held_seconds, 3);
  w.sources.processes.Run(12, "ffmpeg");
  w.Seconds(watch, 1);
  EXPECT_TRUE(watch.AllMet()) << "a new process of the name does not undo the end";
}

TEST(ConditionWatchTest, AwayHoldsForTheMinutesWithoutInputAndAnyInputStartsAgain) {
  Watched w;
  // Two minutes are 120 s. The touch comes at 90 s, so the condition is met at 210 s: 60, 59 and 1
  // more seconds, with the reading at 119 s still short.
  auto started = w.Start({Away(2)});
  ConditionPlanWatch& watch = *started.watch;
  w.Seconds(watch, 90);
  w.sources.input.Touch();
  w.Seconds(watch, 60);
  EXPECT_FALSE(watch.AllMet()) << "the touch at 90 s broke the count";
  EXPECT_EQ(watch.Progress()[0].held_seconds, 60);
  w.Seconds(watch, 59);
  EXPECT_FALSE(watch.AllMet());
  w.Seconds(watch, 1);
  EXPECT_TRUE(watch.AllMet());
  // Unlike a program's end, which stays true once seen, being away is judged afresh at each
  // reading and can be lost after it was met.
  w.sources.input.available = false;
  w.Seconds(watch, 1);
  EXPECT_FALSE(watch.AllMet()) << "a source that stops answering does not hold";
}

TEST(ConditionWatchTest, QuietHoldsWhileTheRateStaysBelowAndABlipStartsTheCountAgain) {
  Watched w;
  ScriptedCounters& counters = w.sources.activity;
  counters.network_bytes_per_second = 10 * 1024;
  auto started = w.Start({QuietNetwork(1, 50)});
  ConditionPlanWatch& watch = *started.watch;
  w.Seconds(watch, 40);
  counters.network_bytes_per_second = 80 * 1024;
  // A single reading at 80 KB/s against the limit of 50 is enough to throw away the 40 s gathered
  // so far.
  w.Seconds(watch, 1);
  EXPECT_FALSE(watch.Progress()[0].holds);
  counters.network_bytes_per_second = 20 * 1024;
  w.Seconds(watch, 59);
  EXPECT_FALSE(watch.AllMet()) << "59 s since the blip";
  // Two seconds are given here because a count that starts at zero on the first quiet reading
  // stands at 58 after 59 readings and reaches 60 after 61.
  w.Seconds(watch, 2);
  EXPECT_TRUE(watch.AllMet());
  const int reads_before = counters.reads;
  // Ten readings 100 ms apart cover exactly one second. Observe may therefore be called more often
  // than the counters are due, and the calls in between must not touch them.
  for (int i = 0; i < 10; ++i) {
    w.clock.AdvanceMs(100);
    watch.Observe(milliseconds(w.clock.ms()));
  }
  EXPECT_EQ(counters.reads - reads_before, 1) << "the counters are read at most once a second";
}

TEST(ConditionWatchTest, QuietStartsAgainAfterASleepOrAClockStep) {
  Watched w;
  w.sources.activity.network_bytes_per_second = 0;
  auto started = w.Start({QuietNetwork(1, 50)});
  ConditionPlanWatch& watch = *started.watch;
  w.Seconds(watch, 50);
  // An hour asleep, or the clock set an hour on: nothing says the hour was
  // quiet.
  w.clock.AdvanceMs(3600 * 1000);
  // This reading starts a new count at zero. Had the earlier 50 s been kept, the 30 s that follow
  // would make 80 and wrongly meet the one minute asked for.
  watch.Observe(milliseconds(w.clock.ms()));
  w.Seconds(watch, 30);
  EXPECT_FALSE(watch.AllMet());
  EXPECT_EQ(watch.Progress()[0].held_seconds, 30) << "counted from the reading after the gap";
}

TEST(ConditionWatchTest, PlaybackEndsOnceNothingHasPlayedForAFewSeconds) {
  Watched w;
  auto started = w.Start({Playback()});
  ConditionPlanWatch& watch = *started.watch;
  w.Seconds(watch, 10);
  w.sources.playback.playing = false;
  // Two silent seconds are too few, as in the pause between two tracks, and the next track
  // discards them.
  w.Seconds(watch, 2);
  // The next track begins.
  w.sources.playback.playing = true;
  w.Seconds(watch, 1);
  w.sources.playback.playing = false;
  // Five silent readings span only four seconds from first to last. The sixth completes the five
  // seconds.
  w.Seconds(watch, 5);
  EXPECT_FALSE(watch.AllMet());
  w.Seconds(watch, 1);
  EXPECT_TRUE(watch.AllMet());
}

TEST(ConditionWatchTest, AllOfIsMetOnlyWhileEveryConditionIsMetAtOnce) {
  Watched w;
  w.sources.processes.Run(42, "rsync");
  w.sources.activity.network_bytes_per_second = 0;
  auto started = w.Start({Process(42), Away(1), QuietNetwork(1, 50)});
  ConditionPlanWatch& watch = *started.watch;
  // After 70 s both one-minute conditions have run their time, so the process alone holds the
  // result back. Its end needs no minutes, and one reading is enough.
  w.Seconds(watch, 70);
  EXPECT_FALSE(watch.AllMet()) << "the process still runs";
  w.sources.processes.End(42);
  w.Seconds(watch, 1);
  EXPECT_TRUE(watch.AllMet());
  w.sources.input.Touch();
  w.Seconds(watch, 1);
  EXPECT_FALSE(watch.AllMet()) << "away broken: the others alone are not enough";
  // The touch came at 71 s and one second has passed since, so 59 more complete the minute. The
  // other two conditions stayed met meanwhile and need not start again.
  w.Seconds(watch, 59);
  EXPECT_TRUE(watch.AllMet());
}

TEST(ConditionWatchTest, ArmingIsRefusedWhereAConditionCannotBeWatched) {
  // Resetting the one limit that QuietNetwork sets leaves a quiet condition with nothing to
  // compare.
  Condition no_limit = QuietNetwork(1, 50);
  no_limit.network_kilobytes_per_second.reset();
  Condition disk = QuietNetwork(1, 50);
  disk.disk_megabytes_per_second = 5;
  struct Case {
    const char* what;
    Conditions conditions;
    std::function<void(FakeConditionSources&)> setup;
    ConditionRefusal refusal;
  };
  // A refusal holds the message, the name or id to put into it, and the counter that failed. With
  // every counter gone the processor is named, although this condition limits only the network. In
  // the last case Away could be watched, yet one unwatchable condition refuses the whole plan.
  const Case cases[] = {
      {"nothing chosen", {}, {}, {Text::kNoConditionChosen, "", std::nullopt}},
      {"no program named", {ProgramNamed("")}, {}, {Text::kNoProgramGiven, "", std::nullopt}},
      {"no process of the name",
       {ProgramNamed("vlc")},
       {},
       {Text::kProgramNotRunning, "vlc", std::nullopt}},
      {"no process of the id", {Process(77)}, {}, {Text::kProcessNotRunning, "77", std::nullopt}},
      {"no idle time",
       {Away(5)},
       [](FakeConditionSources& s) { s.input.available = false; },
       {Text::kNoIdleTime, "", std::nullopt}},
      {"quiet without a limit", {no_limit}, {}, {Text::kNoQuietLimit, "", std::nullopt}},
      {"no counters at all",
       {QuietNetwork(1, 50)},
       [](FakeConditionSources& s) { s.activity.available = false; },
       {Text::kNoActivityCounters, "", Text::kProcessorCounters}},
      {"the one unreadable counter named",
       {disk},
       [](FakeConditionSources& s) { s.activity.disk_available = false; },
       {Text::kNoActivityCounters, "", Text::kDiskCounters}},
      {"no playback state",
       {Playback()},
       [](FakeConditionSources& s) { s.playback.playing = std::nullopt; },
       {Text::kNoPlaybackState, "", std::nullopt}},
      {"nothing playing now",
       {Playback()},
       [](FakeConditionSources& s) { s.playback.playing = false; },
       {Text::kNothingPlaying, "", std::nullopt}},
      {"one of several",
       {Away(5), ProgramNamed("vlc")},
       {},
       {Text::kProgramNotRunning, "vlc", std::nullopt}},
  };
  for (const Case& c : cases) {
    // Each case gets fresh sources, so one switched off by a setup does not affect the next case.
    // An empty setup function must be skipped, since calling it would throw.
    Watched w;
    if (c.setup) c.setup(w.sources);
    const auto started = w.Start(c.conditions);
    EXPECT_FALSE(started.watch) << c.what;
    ASSERT_TRUE(started.refusal) << c.what;
    EXPECT_EQ(*started.refusal, c.refusal) << c.what;
    EXPECT_EQ(w.sources.processes.Waits(), 0) << c.what << ": no wait left behind";
  }

  // With no sources behind them, all four kinds must be refused rather than armed and left
  // waiting.
  NoConditionSources none;
  for (const Condition& c : {Process(1), Away(1), QuietNetwork(1, 5), Playback()}) {
    const auto started = ConditionPlanWatch::Start({c}, none.Sources(), milliseconds(0), [] {});
    EXPECT_TRUE(started.refusal) << static_cast<int>(c.kind);
  }
}

TEST(ConditionWatchTest, RefusalsNameWhatCannotBeWatchedInTheProgramsLanguage) {
  const UserTexts english(Language::kEnglish);
  EXPECT_EQ(RefusalText({Text::kProgramNotRunning, "vlc", std::nullopt}, english),
            "No vlc is running!");
  EXPECT_EQ(RefusalText({Text::kNoActivityCounters, "", Text::kDiskCounters}, english),
            "This computer's disk activity cannot be read!");
  // A UserTexts made without a language gives Simplified Chinese.
  EXPECT_EQ(RefusalText({Text::kNoActivityCounters, "", Text::kNetworkCounters}, UserTexts()),
            "无法读取本机的网络活动计数!");
}

TEST(AwaitedLineTest, SaysWhatIsAwaitedAndHowFarEachHasComeInEveryLanguage) {
  Condition quiet = QuietNetwork(10, 50);
  Condition busy = QuietNetwork(10, 50);
  busy.cpu_percent = 5;
  busy.disk_megabytes_per_second = 2.5;
  // The values after the condition are whether it holds, the seconds held and the seconds wanted.
  const ConditionProgress program{ProgramNamed("firefox"), false, 0, 0};
  const ConditionProgress process{Process(4242), false, 0, 0};
  const ConditionProgress away{Away(10), true, 125, 600};
  const ConditionProgress quiet_3{quiet, true, 185, 600};
  const ConditionProgress quiet_over{quiet, true, 900, 600};
  const ConditionProgress limits{busy, false, 0, 600};
  const ConditionProgress playback{Playback(), false, 0, 5};
  struct Case {
    std::vector<ConditionProgress> progress;
    const char* zh_cn;
    const char* zh_tw;
    const char* en;
  };
  // Minutes are rounded down and capped at the number wanted: 125 s shows as 2/10, 185 s as 3/10,
  // and 900 s of 600 as 10/10. Programs, processes and playback show no count, even though
  // playback has five seconds to wait.
  const Case cases[] = {
      {{program}, "等待 firefox 结束", "等待 firefox 結束", "Waiting for firefox to exit"},
      {{process},
       "等待进程 4242 结束",
       "等待處理程序 4242 結束",
       "Waiting for process 4242 to exit"},
      {{away},
       "键盘鼠标无操作已 2/10 分钟",
       "鍵盤滑鼠無操作已 2/10 分鐘",
       "No keyboard or mouse input for 2/10 min"},
      {{quiet_3},
       "网络低于 50 KB/s 已 3/10 分钟",
       "網路低於 50 KB/s 已 3/10 分鐘",
       "Quiet: network below 50 KB/s for 3/10 min"},
      {{quiet_over},
       "网络低于 50 KB/s 已 10/10 分钟",
       "網路低於 50 KB/s 已 10/10 分鐘",
       "Quiet: network below 50 KB/s for 10/10 min"},
      {{limits},
       "处理器低于 5%、网络低于 50 KB/s、磁盘低于 2.5 MB/s 已 0/10 分钟",
       "處理器低於 5%、網路低於 50 KB/s、磁碟低於 2.5 MB/s 已 0/10 分鐘",
       "Quiet: processor below 5%, network below 50 KB/s, disk below 2.5 MB/s for 0/10 min"},
      {{playback}, "等待播放结束", "等待播放結束", "Waiting for playback to end"},
      {{program, quiet_3},
       "等待 firefox 结束；网络低于 50 KB/s 已 3/10 分钟",
       "等待 firefox 結束；網路低於 50 KB/s 已 3/10 分鐘",
       "Waiting for firefox to exit; Quiet: network below 50 KB/s for 3/10 min"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AwaitedLine(c.progress, UserTexts(Language::kSimplifiedChinese)), c.zh_cn);
    EXPECT_EQ(AwaitedLine(c.progress, UserTexts(Language::kTraditionalChinese)), c.zh_tw);
    EXPECT_EQ(AwaitedLine(c.progress, UserTexts(Language::kEnglish)), c.en);
  }
}

}  // namespace
}  // namespace kestrune

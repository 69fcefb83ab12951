#include "core/program/missed_targets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/alerts/notice_text.h"
#include "tests/core/schedule/scenario_steps.h"
#include "tests/support/fake_alerts.h"
#include "tests/support/fake_keep_awake.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

using namespace scenario;
using testing::ElementsAre;
using testing::IsEmpty;

// The program on fakes with the missed-moment watch as the programs build it;
// the system's word of a sleep comes through GoingToSleep and Resumed.
struct Sleeper {
  explicit Sleeper(const std::string& ini) {
    h.PutIni(ini);
    StartShown(h);
    if (!Armed(*h.form)) Click(h, h.form->start_button);
    missed.emplace(MissedTargets::Services{h.form->GetSchedule(), h.clock, h.locale,
                                           h.form->Words(), notifier, log,
                                           [this] { h.form->StartSchedule(); }});
  }
  void SleepWord() {
    h.form->Dispatch([this] { missed->GoingToSleep(); });
  }
  void ResumeWord() {
    h.form->Dispatch([this] { missed->Resumed(); });
  }
  // Asleep until `moment`; the first tick after it and the word of the resume
  // come in either order, as the systems deliver them.
  void SleepUntil(std::int64_t moment, bool word_first) {
    SleepWord();
    h.timers.Sleep(moment - h.clock.ms());
    if (word_first) ResumeWord();
    h.timers.Advance(0);
    if (!word_first) ResumeWord();
  }

  Harness h;
  RecordingNotifier notifier;
  RecordingOutcomeLog log;
  std::optional<MissedTargets> missed;
};

constexpr const char* kOneOff = "[CB]\nRBFS=1\nCBCF=0\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=1\n";
constexpr const char* kDaily = "[CB]\nRBFS=1\nCBCF=1\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=1\n";
constexpr const char* kWarned =
    "[CB]\nRBFS=1\nCBCF=0\nWarn=1\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=1\n";
constexpr const char* kRepeatedCountdown = "[CB]\nRBFS=0\nCBCF=1\n[Set]\nFZ=20\nSD=1\n";

struct MissedCase {
  const char* name;
  const char* ini;
  bool word_first;
  // Armed again afterwards, for this moment (0: not armed).
  DateTime armed_for;
  const char* log_line;
};

class MissedWhileAsleepTest : public testing::TestWithParam<MissedCase> {};

TEST_P(MissedWhileAsleepTest, IsToldAndTheDailyPlanComesAgain) {
  const MissedCase& c = GetParam();
  Sleeper s(c.ini);
  ASSERT_TRUE(Armed(*s.h.form));
  const std::int64_t woke = s.h.clock.ms() + 45 * 60000;  // 10:45:00.250
  s.SleepUntil(woke, c.word_first);

  EXPECT_THAT(s.h.power.log, IsEmpty()) << "a moment long past is not carried out on waking";
  EXPECT_THAT(s.log.lines, ElementsAre(c.log_line));
  ASSERT_EQ(s.notifier.calls.size(), 1u);
  EXPECT_EQ(s.notifier.calls.back().substr(0, 5), "show ");
  EXPECT_EQ(s.notifier.last.body, "计算机一直处于睡眠状态,直到10:45才唤醒。");
  if (c.armed_for == 0) {
    EXPECT_FALSE(Armed(*s.h.form));
  } else {
    ASSERT_TRUE(Armed(*s.h.form));
    EXPECT_EQ(s.h.form->GetSchedule().Target(), c.armed_for);
  }
  // The next ticks and a second word of the same resume tell nothing more.
  s.ResumeWord();
  RunUntil(s.h, woke + 5000);
  EXPECT_EQ(s.notifier.calls.size(), 1u);
  EXPECT_EQ(s.log.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Plans, MissedWhileAsleepTest,
    testing::Values(
        MissedCase{"OneOffTickFirst", kOneOff, false, 0,
                   "missed while the computer slept from 2026-12-15 10:00:00 until 2026-12-15 "
                   "10:45:00: 关机 at 2026-12-15 10:30:00"},
        MissedCase{"OneOffWordFirst", kOneOff, true, 0,
                   "missed while the computer slept from 2026-12-15 10:00:00 until 2026-12-15 "
                   "10:45:00: 关机 at 2026-12-15 10:30:00"},
        MissedCase{"DailyTickFirst", kDaily, false, EncodeDateTime(2026, 12, 16, 10, 30, 0, 0),
                   "missed while the computer slept from 2026-12-15 10:00:00 until 2026-12-15 "
                   "10:45:00: 关机 at 2026-12-15 10:30:00, armed again for its next day"},
        MissedCase{"DailyWordFirst", kDaily, true, EncodeDateTime(2026, 12, 16, 10, 30, 0, 0),
                   "missed while the computer slept from 2026-12-15 10:00:00 until 2026-12-15 "
                   "10:45:00: 关机 at 2026-12-15 10:30:00, armed again for its next day"},
        // "20 minutes after every start": a resume is no start.
        MissedCase{"RepeatedCountdownEnds", kRepeatedCountdown, true, 0,
                   "missed while the computer slept from 2026-12-15 10:00:00 until 2026-12-15 "
                   "10:45:00: 关机 at 2026-12-15 10:20:00"}),
    [](const testing::TestParamInfo<MissedCase>& info) { return std::string(info.param.name); });

TEST(MissedWhileAsleepTest, TheNoticeNamesTheActionAndItsMoment) {
  Sleeper s(kOneOff);
  s.SleepUntil(s.h.clock.ms() + 45 * 60000, /*word_first=*/false);
  EXPECT_EQ(s.notifier.last.summary, "错过了计划于10:30执行的关机");
  EXPECT_TRUE(s.notifier.last.postpone_label.empty()) << "nothing is left to postpone";
}

TEST(MissedWhileAsleepTest, AResumeWithoutTheWordBeforeItIsEnough) {
  Sleeper s(kOneOff);
  s.h.timers.Sleep(At(15, 11, 0, 0, 250) - s.h.clock.ms());
  s.h.timers.Advance(0);
  s.ResumeWord();
  EXPECT_THAT(s.log.lines, ElementsAre("missed while the computer slept until 2026-12-15 11:00:00: "
                                       "关机 at 2026-12-15 10:30:00"));
  EXPECT_EQ(s.notifier.calls.size(), 1u);
}

// Nothing was missed: the plan made its request, the warning carries it out,
// the user stopped it, or the moment is still to come.
TEST(NotMissedTest, ResumesThatFindNothingMissed) {
  const struct {
    const char* name;
    const char* ini;
    std::function<void(Sleeper&)> run;
  } rows[] = {
      // Its own suspend: the machine comes back half an hour later and the
      // late stop ends the plan, as it always did.
      {"OwnSuspend", "[CB]\nRBFS=1\nCBCF=0\n[Set]\nRQ=2026/12/15\nSJ=10:30:00\nSD=5\n",
       [](Sleeper& s) {
         RunUntil(s.h, At(15, 10, 30, 0, 250));
         ASSERT_EQ(s.h.power.log.size(), 1u);
         s.SleepUntil(At(15, 11, 0, 0, 250), /*word_first=*/false);
         EXPECT_FALSE(Armed(*s.h.form));
       }},
      // Woken 20 seconds after the moment with the warning on: it counts and
      // carries the plan out.
      {"WarningCountsWordFirst", kWarned,
       [](Sleeper& s) {
         s.SleepUntil(At(15, 10, 30, 20, 250), /*word_first=*/true);
         EXPECT_TRUE(s.h.warn->window.Visible());
       }},
      {"WarningCountsTickFirst", kWarned,
       [](Sleeper& s) {
         s.SleepUntil(At(15, 10, 30, 20, 250), /*word_first=*/false);
         EXPECT_TRUE(s.h.warn->window.Visible());
       }},
      // Four seconds late the tick stops the plan and still requests it.
      {"JustInTimeWordFirst", kOneOff,
       [](Sleeper& s) {
         s.SleepUntil(At(15, 10, 30, 4, 250), /*word_first=*/true);
         EXPECT_EQ(s.h.power.log.size(), 1u);
       }},
      {"JustInTimeTickFirst", kOneOff,
       [](Sleeper& s) {
         s.SleepUntil(At(15, 10, 30, 4, 250), /*word_first=*/false);
         EXPECT_EQ(s.h.power.log.size(), 1u);
       }},
      {"BeforeTheMoment", kOneOff,
       [](Sleeper& s) {
         s.SleepUntil(At(15, 10, 20, 0, 250), /*word_first=*/false);
         EXPECT_TRUE(Armed(*s.h.form));
       }},
      {"StoppedBeforeSleeping", kOneOff,
       [](Sleeper& s) {
         Click(s.h, s.h.form->stop_button);
         s.SleepUntil(At(15, 11, 0, 0, 250), /*word_first=*/false);
       }},
      // The clock set forward past the moment: the late stop as before, and a
      // sleep an hour later does not bring it up.
      {"ClockSetForwardThenSleep", kOneOff,
       [](Sleeper& s) {
         s.h.clock.AdvanceMs(40 * 60000);
         RunUntil(s.h, s.h.clock.ms() + 1000);
         ASSERT_FALSE(Armed(*s.h.form));
         RunUntil(s.h, s.h.clock.ms() + 60 * 60000);
         s.SleepUntil(s.h.clock.ms() + 60 * 60000, /*word_first=*/false);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Sleeper s(row.ini);
    ASSERT_TRUE(Armed(*s.h.form));
    row.run(s);
    EXPECT_THAT(s.log.lines, IsEmpty());
    EXPECT_THAT(s.notifier.calls, IsEmpty());
  }
}

TEST(MissedNoticeTest, ReadsInEachLanguageWithTheDateWhenNotToday) {
  const DateTime evening = EncodeDateTime(2026, 12, 15, 23, 30, 0, 0);
  const DateTime morning = EncodeDateTime(2026, 12, 16, 7, 10, 0, 0);
  const FixedLocaleFormats locale = ChineseStyleFormats();
  const struct {
    Language language;
    const char* action;
    const char* summary;
    const char* body;
  } rows[] = {
      {Language::kSimplifiedChinese, "关机", "错过了计划于2026/12/15 23:30执行的关机",
       "计算机一直处于睡眠状态,直到7:10才唤醒。"},
      {Language::kTraditionalChinese, "關機", "錯過了預定於2026/12/15 23:30執行的關機",
       "電腦一直處於睡眠狀態,直到7:10才喚醒。"},
      {Language::kEnglish, "Shutdown", "Shutdown planned for 2026/12/15 23:30 was missed",
       "The computer was asleep until 7:10."},
  };
  for (const auto& row : rows) {
    const Notice notice =
        MissedNotice(evening, morning, row.action, locale, UserTexts(row.language));
    EXPECT_EQ(notice.summary, row.summary);
    EXPECT_EQ(notice.body, row.body);
  }
}

}  // namespace
}  // namespace kestrune

/*
 * Checks how ini text becomes a schedule plan: the text is read into settings on top of fixed
 * defaults, and the settings are then turned into a Plan. One test covers text without the
 * condition flag, which must still give a countdown. The other runs a table of masks and their
 * keys and compares the resulting conditions. Nothing is armed here, so a program that arming
 * would refuse still appears as a condition.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/schedule/plan.h"
#include "core/settings/ini_file.h"
#include "tests/support/condition_values.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

// Each known key is read over the defaults, so a key missing from the ini keeps its default, such
// as the 10 away minutes expected below.
StoredSettings Read(const std::string& ini) {
  MemoryFileStore files;
  files.Put("k.ini", ini);
  const IniFile file(files, "k.ini");
  StoredSettings values = DefaultSettings("2027/1/2", "8:05:09");
  for (const SettingsKeyEntry& key : SettingsKeys()) ReadSetting(file, key, values);
  return values;
}

Plan PlanOf(const std::string& ini) {
  const FixedLocaleFormats formats = ChineseStyleFormats();
  const DateTimeText texts(formats);
  return PlanFromSettings(Read(ini), texts);
}

Condition ProgramEnds(std::int64_t id, const std::string& name) {
  Condition c;
  c.kind = ConditionKind::kProgramEnds;
  c.process_id = id;
  c.program_name = name;
  return c;
}

TEST(ConditionPlanSettingsTest, AFileWithoutTheKeysArmsByTheClockAsBefore) {
  const StoredSettings values = Read("[CB]\r\nRBFS=0\r\n[Set]\r\nFZ=7\r\n");
  EXPECT_FALSE(values.condition_mode);
  EXPECT_EQ(values.wait_for, 0);
  EXPECT_EQ(values.program, "");
  EXPECT_EQ(values.away_minutes, 10);
  EXPECT_EQ(values.quiet_minutes, 10);
  EXPECT_EQ(values.quiet_cpu, 0);
  const Plan plan = PlanOf("[CB]\r\nRBFS=0\r\n[Set]\r\nFZ=7\r\nWaitFor=1\r\nProgram=x\r\n");
  EXPECT_EQ(plan.timing, Timing::kCountdown) << "the kinds count only with the flag";
  EXPECT_TRUE(plan.conditions.empty());
}

TEST(ConditionPlanSettingsTest, TheFlagAndTheMaskMakeTheConditions) {
  struct Case {
    const char* keys;
    Conditions expected;
  };
  // WaitFor is a bit mask: 6 is 2 + 4, away and quiet, and 24 is 16 + 8, of which 8 alone counts.
  // Values out of range are clamped: 0 away minutes become 1, and a CPU limit of 150 becomes 100.
  // Limits not given stay empty.
  const Case cases[] = {
      {"WaitFor=0", {}},
      {"WaitFor=1\r\nProgram=4242", {ProgramEnds(4242, "")}},
      {"WaitFor=1\r\nProgram=firefox", {ProgramEnds(0, "firefox")}},
      // Not a usable id: taken as a name, which no process has, and refused at arming.
      {"WaitFor=1\r\nProgram=0", {ProgramEnds(0, "0")}},
      {"WaitFor=1\r\nProgram=12ab", {ProgramEnds(0, "12ab")}},
      {"WaitFor=1\r\nProgram=99999999999999999999", {ProgramEnds(0, "99999999999999999999")}},
      {"WaitFor=2\r\nAwayMinutes=25", {Away(25)}},
      {"WaitFor=2\r\nAwayMinutes=0", {Away(1)}},
      {"WaitFor=4\r\nQuietMinutes=5\r\nQuietNet=50", {Quiet(5, {}, 50, {})}},
      {"WaitFor=4\r\nQuietCpu=150\r\nQuietDisk=3", {Quiet(10, 100, {}, 3)}},
      {"WaitFor=8", {Playback()}},
      {"WaitFor=6\r\nAwayMinutes=3\r\nQuietCpu=5", {Away(3), Quiet(10, 5, {}, {})}},
      // Bits no kind has are left out.
      {"WaitFor=24", {Playback()}},
  };
  for (const Case& c : cases) {
    // CBCF=1 is there so that the check on repeat below has a setting to overrule.
    const Plan plan =
        PlanOf(std::string("[CB]\r\nCBCF=1\r\n[Set]\r\nCondition=1\r\n") + c.keys + "\r\nSD=3\r\n");
    EXPECT_EQ(plan.timing, Timing::kCondition) << c.keys;
    EXPECT_EQ(plan.conditions, c.expected) << c.keys;
    EXPECT_EQ(plan.action, ActionKind::kRestart) << c.keys;
    EXPECT_FALSE(plan.repeat) << "a condition plan is never repeated: " << c.keys;
  }
}

}  // namespace
}  // namespace kestrune

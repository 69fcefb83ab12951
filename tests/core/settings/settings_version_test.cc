#include "core/settings/settings_version.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/settings/ini_file.h"
#include "tests/support/memory_file_store.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<int> steps_run;

constexpr SettingsMigration kSteps[] = {
    {2,
     [](IniFile& file) {
       steps_run.push_back(2);
       file.WriteString("Set", "Two", "from " + file.ReadString("Set", "FZ", "?"));
     }},
    {3, [](IniFile&) { steps_run.push_back(3); }},
};

struct MigrationCase {
  const char* ini;
  std::vector<int> run;
  int version;
  const char* after;  // null: the file is left as it was
};

TEST(MigrateSettingsTest, RunsTheStepsAboveTheFilesVersionOnceAndInOrder) {
  for (const MigrationCase& c : {
           MigrationCase{
               "[Set]\r\nFZ=30\r\n", {2, 3}, 3, "[Set]\r\nFZ=30\r\nTwo=from 30\r\nVersion=3\r\n"},
           MigrationCase{
               "[Set]\r\nFZ=30\r\nVersion=2\r\n", {3}, 3, "[Set]\r\nFZ=30\r\nVersion=3\r\n"},
           // This format, and a newer program's file, are left alone.
           MigrationCase{"[Set]\r\nVersion=3\r\n", {}, 3, nullptr},
           MigrationCase{"[Set]\r\nVersion=7\r\nNew=x\r\n", {}, 7, nullptr},
       }) {
    steps_run.clear();
    MemoryFileStore files;
    files.Put("k.ini", c.ini);
    IniFile ini(files, "k.ini");
    EXPECT_EQ(MigrateSettings(ini, kSteps), c.version) << c.ini;
    EXPECT_EQ(steps_run, c.run) << c.ini;
    EXPECT_EQ(files.Contents("k.ini"), c.after ? c.after : c.ini) << c.ini;
    if (!c.after) {
      EXPECT_EQ(files.write_attempts(), 0) << c.ini;
    }
  }
}

TEST(MigrateSettingsTest, AStepThatCannotBeSavedRunsAgainNextTime) {
  steps_run.clear();
  MemoryFileStore files;
  files.Put("k.ini", "[Set]\r\nFZ=30\r\n");
  files.set_fail_writes(true);
  IniFile ini(files, "k.ini");
  EXPECT_THROW(MigrateSettings(ini, kSteps), WriteError);
  EXPECT_EQ(files.Contents("k.ini"), "[Set]\r\nFZ=30\r\n");

  files.set_fail_writes(false);
  steps_run.clear();
  EXPECT_EQ(MigrateSettings(ini, kSteps), 3);
  EXPECT_THAT(steps_run, ElementsAre(2, 3));
}

// Today's format has no steps: the load neither reads nor writes for them, and
// no file gains a version key.
TEST(MigrateSettingsTest, TodaysFormatTouchesNothing) {
  EXPECT_THAT(SettingsMigrations(), IsEmpty());
  MemoryFileStore files;
  files.Put("k.ini", "[CB]\r\nWarn=1\r\n");
  IniFile ini(files, "k.ini");
  EXPECT_EQ(MigrateSettings(ini, SettingsMigrations()), kSettingsFormatVersion);
  EXPECT_EQ(files.reads(), 0);
  EXPECT_EQ(files.write_attempts(), 0);
}

}  // namespace
}  // namespace kestrune

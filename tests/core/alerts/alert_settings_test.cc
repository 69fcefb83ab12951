#include "core/alerts/alert_settings.h"

#include <gtest/gtest.h>

#include "core/settings/ini_file.h"
#include "tests/support/memory_file_store.h"

namespace kestrune {
namespace {

TEST(AlertSettingsTest, StoredTextsToMinutes) {
  const struct {
    const char* stored;
    std::int32_t snooze;
    std::int32_t notify;
  } rows[] = {
      {"", 10, 5},                                                      // missing key
      {"abc", 10, 5},                                                   // no number
      {"15", 15, 15},        {" 7", 7, 7},           {"0x1E", 30, 30},  // the file's hex form
      {"0", 1, 0},  // notify 0 is off; snooze needs a minute
      {"-4", 1, 0},          {"600", 600, 600},      {"601", 600, 601},
      {"100000", 600, 1440}, {"99999999999", 10, 5},  // beyond 32 bits reads as no number
  };
  for (const auto& row : rows) {
    EXPECT_EQ(SnoozeMinutesFromText(row.stored), row.snooze) << '"' << row.stored << '"';
    EXPECT_EQ(NotifyMinutesFromText(row.stored), row.notify) << '"' << row.stored << '"';
  }
}

TEST(AlertSettingsTest, PostponeCaptionFollowsTheMinutes) {
  EXPECT_EQ(PostponeCaption(10, UserTexts()), "推迟10分钟");
  EXPECT_EQ(PostponeCaption(600, UserTexts()), "推迟600分钟");
}

TEST(AlertSettingsTest, ReadFromSectionSetOnly) {
  const struct {
    const char* ini;
    std::int32_t snooze;
    std::int32_t notify;
  } rows[] = {
      {"", 10, 5},                             // no file
      {"[CB]\nWarn=1\n[Set]\nSD=1\n", 10, 5},  // a file from before the keys
      {"[Set]\nSnooze=25\nNotify=0\n", 25, 0},
      {"[set]\nsnooze=3\nNOTIFY=2000\n", 3, 1440},  // names in any case, clamped
      {"[CB]\nSnooze=25\nNotify=9\n", 10, 5},       // another section's keys
      {"[Set]\nSnooze=\nNotify=x\n", 10, 5},
  };
  for (const auto& row : rows) {
    MemoryFileStore files;
    if (*row.ini) files.Put("k.ini", row.ini);
    const AlertSettings read = ReadAlertSettings(IniFile(files, "k.ini"));
    EXPECT_EQ(read.snooze_minutes, row.snooze) << row.ini;
    EXPECT_EQ(read.notify_minutes, row.notify) << row.ini;
  }
}

}  // namespace
}  // namespace kestrune

/*
 * Checks the table that describes each settings key and the functions that read, store and write
 * values through it. The completeness check is fed damaged copies, while lookups, defaults and
 * reads run against the real table. The remaining tests use an in-memory file store to cover typed
 * storing, refused writes and texts with quotes. A change to a row's order, default, range or
 * write rule has to agree with these expectations.
 */
#include "core/settings/settings_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/settings/ini_file.h"
#include "tests/support/memory_file_store.h"

namespace kestrune {
namespace {

using Table = SettingsKeyEntry[kSettingKeyCount];

// Gives each case its own copy to damage, so one fault cannot carry over into the next and the
// real table stays as it is.
void CopyTable(Table& rows) {
  std::copy(std::begin(kSettingsTable), std::end(kSettingsTable), rows);
}

TEST(SettingsTableTest, TheCheckRefusesEveryKindOfBrokenTable) {
  struct Case {
    const char* fault;
    // Applies one fault to an otherwise intact copy, so that a refusal can be traced to that
    // fault.
    std::function<void(Table&)> spoil;
  };
  // Rows must stand in the order of their keys, as the swapped pair shows. Copying the row before
  // the last over the last keeps the row count right but loses a key. Key names are compared
  // without regard to case, so "autorun" clashes with AutoRun. A snooze default of 0 falls below
  // the range, which starts at 1.
  const Case cases[] = {
      {"two rows swapped", [](Table& t) { std::swap(t[1], t[2]); }},
      {"a row in place of another",
       [](Table& t) { t[kSettingKeyCount - 1] = t[kSettingKeyCount - 2]; }},
      {"a name doubled in another case",
       [](Table& t) { t[static_cast<int>(SettingKey::kWarn)].key = "autorun"; }},
      {"an empty key", [](Table& t) { t[0].key = ""; }},
      {"no section", [](Table& t) { t[0].section = nullptr; }},
      {"a field of another type",
       [](Table& t) { t[static_cast<int>(SettingKey::kMinutes)].field = &StoredSettings::warn; }},
      {"a saved key without a field",
       [](Table& t) { t[static_cast<int>(SettingKey::kWarn)].field = std::monostate{}; }},
      {"a read-only key with a field",
       [](Table& t) { t[static_cast<int>(SettingKey::kWarn)].write = WriteRule::kNever; }},
      {"a flag defaulting to 2",
       [](Table& t) { t[static_cast<int>(SettingKey::kDateMode)].default_number = 2; }},
      {"a default outside its range",
       [](Table& t) { t[static_cast<int>(SettingKey::kSnoozeMinutes)].default_number = 0; }},
      {"a clamped text",
       [](Table& t) {
         // Clamping needs a numeric range, so a text key with that read rule must be refused.
         auto& row = t[static_cast<int>(SettingKey::kLanguage)];
         row.read = ReadRule::kClampedToRange;
       }},
  };
  Table intact;
  CopyTable(intact);
  // The untouched copy has to pass first; otherwise the refusals below would prove nothing about
  // the faults.
  EXPECT_TRUE(IsCompleteSettingsTable(intact));
  for (const Case& c : cases) {
    Table rows;
    CopyTable(rows);
    c.spoil(rows);
    EXPECT_FALSE(IsCompleteSettingsTable(rows)) << c.fault;
  }
  const SettingsKeyEntry short_table[kSettingKeyCount - 1] = {};
  EXPECT_FALSE(IsCompleteSettingsTable(short_table)) << "a row missing";
}

TEST(SettingsTableTest, EveryKeyFindsItsOwnRow) {
  for (std::size_t i = 0; i < kSettingKeyCount; ++i) {
    // The cast relies on the keys being numbered from 0 without gaps, the same order the rows must
    // have.
    const SettingKey key = static_cast<SettingKey>(i);
    EXPECT_EQ(SettingsKeyOf(key).id, key);
  }
  // The loop compares ids alone, so these two lines also tie a row to the name used in the file.
  EXPECT_STREQ(SettingsKeyOf(SettingKey::kWarn).key, "Warn");
  EXPECT_STREQ(SettingsKeyOf(SettingKey::kAction).key, "SD");
}

// The keys the program only reads, by their rows' defaults and rules.
TEST(SettingsTableTest, ReadOnlyKeysReadByTheirRows) {
  struct Case {
    const char* ini;
    std::int32_t snooze;
    std::int32_t notify;
    const char* language;
    std::int32_t version;
  };
  // Numbers outside the range are clamped, not replaced by the default: Snooze=0 gives 1,
  // Notify=9999 gives 1440 and notify=-1 gives 0. Hexadecimal 0x10 is read as 16. Text that is no
  // number, as in version=x, falls back to the default 1. An empty lang stays empty, and only an
  // absent one gives "auto".
  for (const Case& c : {
           Case{"", 10, 5, "auto", 1},
           Case{"[CB]\r\nWarn=1\r\n[Set]\r\nSD=2\r\n", 10, 5, "auto", 1},
           Case{"[Set]\r\nSnooze=0\r\nNotify=9999\r\nLang=zh_TW\r\nVersion=3\r\n", 1, 1440, "zh_TW",
                3},
           Case{"[set]\r\nsnooze=0x10\r\nnotify=-1\r\nlang=\r\nversion=x\r\n", 16, 0, "", 1},
       }) {
    MemoryFileStore files;
    // The empty case puts no file into the store, so reading from a missing file is covered too.
    if (*c.ini) files.Put("k.ini", c.ini);
    const IniFile ini(files, "k.ini");
    EXPECT_EQ(ReadNumberSetting(ini, SettingKey::kSnoozeMinutes), c.snooze) << c.ini;
    EXPECT_EQ(ReadNumberSetting(ini, SettingKey::kNotifyMinutes), c.notify) << c.ini;
    EXPECT_EQ(ReadTextSetting(ini, SettingKey::kLanguage), c.language) << c.ini;
    EXPECT_EQ(ReadNumberSetting(ini, SettingKey::kFormatVersion), c.version) << c.ini;
  }
}

TEST(SettingsTableTest, DefaultsAreTheTablesWithTheClocksTexts) {
  // The date and time have no fixed default; the caller passes in the clock's texts, and the other
  // values come from the table.
  const StoredSettings values = DefaultSettings("2027/1/2", "8:05:09");
  EXPECT_FALSE(values.start_at_logon);
  EXPECT_TRUE(values.date_mode);
  EXPECT_FALSE(values.repeat_daily);
  EXPECT_EQ(values.date_text, "2027/1/2");
  EXPECT_EQ(values.time_text, "8:05:09");
  EXPECT_EQ(values.minutes, 30);
  EXPECT_EQ(values.action, ActionKind::kShutDown);
  EXPECT_FALSE(values.warn);
}

// The value's type must match the field exactly. A bool is not widened to a number for the
// minutes, and a plain number is not accepted as an action. The snooze key is refused whatever the
// type, because it has no field to store into.
TEST(StoreSettingTest, StoresAValueOfTheKeysTypeAndRefusesAnyOther) {
  StoredSettings values;
  StoreSetting(values, SettingKey::kMinutes, std::int32_t{-12});
  StoreSetting(values, SettingKey::kAction, ActionKind::kHibernate);
  StoreSetting(values, SettingKey::kTime, std::string("8:05:09"));
  StoreSetting(values, SettingKey::kWarn, true);
  EXPECT_EQ(values.minutes, -12);
  EXPECT_EQ(values.action, ActionKind::kHibernate);
  EXPECT_EQ(values.time_text, "8:05:09");
  EXPECT_TRUE(values.warn);

  EXPECT_THROW(StoreSetting(values, SettingKey::kMinutes, true), std::logic_error);
  EXPECT_THROW(StoreSetting(values, SettingKey::kAction, std::int32_t{2}), std::logic_error);
  EXPECT_THROW(StoreSetting(values, SettingKey::kSnoozeMinutes, std::int32_t{5}), std::logic_error);
  EXPECT_EQ(values.minutes, -12) << "a refused value changes nothing";

  MemoryFileStore files;
  IniFile ini(files, "k.ini");
  // The language is a key the program only reads. The refusal has to come before the store is
  // touched, so no file may exist afterwards.
  EXPECT_THROW(WriteSetting(ini, SettingsKeyOf(SettingKey::kLanguage), values), std::logic_error);
  EXPECT_FALSE(files.Exists("k.ini"));
}

// The file's reader takes one pair of surrounding quotes off, so a command's
// arguments written and read again must still split the same.
TEST(WriteSettingTest, ATextReadsBackAsWrittenWhateverItsQuotes) {
  // Written bare, "my files" would come back without its quotes, and "a" "b" would lose its first
  // and last quote and become a" "b. A lone quote, a bare pair and the empty text are the shortest
  // edge cases.
  const char* texts[] = {"\"my files\"", "\"a\" \"b\"", "\"", "\"\"", "-v \"x y\"", "plain", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    MemoryFileStore files;
    IniFile ini(files, "k.ini");
    StoredSettings values;
    values.command_args = text;
    WriteSetting(ini, SettingsKeyOf(SettingKey::kCommandArgs), values);
    // Reading into a fresh object makes sure the compared text came from the file and not from the
    // values that were written.
    StoredSettings read;
    ReadSetting(ini, SettingsKeyOf(SettingKey::kCommandArgs), read);
    EXPECT_EQ(read.command_args, text);
  }
  MemoryFileStore files;
  IniFile ini(files, "k.ini");
  StoredSettings values;
  values.command = "/usr/bin/backup";
  WriteSetting(ini, SettingsKeyOf(SettingKey::kCommand), values);
  // The protection for quoted texts must not alter texts that do not need it, so the exact bytes
  // of the file are compared.
  EXPECT_EQ(files.Contents("k.ini"), "[Set]\r\nCommand=/usr/bin/backup\r\n")
      << "an ordinary text is written as it is";
}

}  // namespace
}  // namespace kestrune

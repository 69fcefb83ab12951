#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program/command_line.h"
#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

constexpr const char* kEntry = "Kestrune";
// The path contains blanks and must be quoted, with au outside the quotes to remain an argument of
// its own.
constexpr const char* kCommandLine = "\"C:\\Program Files\\Kestrune\\Kestrune.exe\" au";

// A plain search through the whole file text, with no regard to the section the line stands in.
bool IniHas(const Harness& h, const std::string& line) {
  return h.Ini().find(line) != std::string::npos;
}

TEST(AutoRunTest, TickingOnRegistersTheQuotedPathWithAuAndSavesOnce) {
  Harness h;
  StartShown(h);

  Toggle(h, h.form->start_at_logon_box);

  EXPECT_EQ(h.startup.log, std::vector<std::string>{"write Kestrune"});
  EXPECT_EQ(h.startup.entries[kEntry], kCommandLine);
  EXPECT_TRUE(h.form->settings.start_at_logon);
  EXPECT_TRUE(h.form->start_at_logon_box.Checked());
  // The start itself saves nothing, so this one write belongs to the toggle.
  EXPECT_EQ(h.files.write_attempts(), 1);
  EXPECT_TRUE(IniHas(h, "AutoRun=1"));
  EXPECT_TRUE(h.dialogs.log.empty());

  // The next start finds "au" among the arguments despite the blanks in the path.
  const std::vector<std::string> argv = SplitCommandLine(h.startup.entries[kEntry]);
  EXPECT_EQ(argv.front(), Harness::kExecutable);
  // The first element is the program's path and is skipped; the check gets the arguments alone.
  EXPECT_TRUE(HasAutoStartArgument({argv.begin() + 1, argv.end()}));
}

// Either the list opens and the write fails, or the list can't be opened at all. The last field
// tells whether an older entry survives.
struct FailureCase {
  const char* name;
  bool list_opens;
  bool earlier_entry_stays;
};

class AutoRunFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(AutoRunFailureTest, UntickedByItselfSavedTwiceAsOffWithoutAMessage) {
  const FailureCase& c = GetParam();
  Harness h;
  // An entry from another path, there to show what the nested delete achieves. If just writing
  // fails, the delete removes it; if the list won't open, the delete fails too and the entry
  // stays.
  h.startup.entries[kEntry] = "\"D:\\Old\\Kestrune.exe\" au";
  StartShown(h);
  (c.list_opens ? h.startup.fail_writes : h.startup.fail_opens) = true;

  Toggle(h, h.form->start_at_logon_box);

  EXPECT_EQ(h.startup.log, (std::vector<std::string>{"write Kestrune", "delete Kestrune"}))
      << "the nested run deletes";
  EXPECT_FALSE(h.form->start_at_logon_box.Checked());
  EXPECT_FALSE(h.form->settings.start_at_logon);
  // The nested run saves once and the outer run once more, both after the box has gone off.
  EXPECT_EQ(h.files.write_attempts(), 2);
  EXPECT_TRUE(IniHas(h, "AutoRun=0"));
  EXPECT_FALSE(IniHas(h, "AutoRun=1"));
  EXPECT_TRUE(h.dialogs.log.empty());
  EXPECT_EQ(h.startup.entries.count(kEntry), c.earlier_entry_stays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Failures, AutoRunFailureTest,
                         testing::Values(FailureCase{"WriteRefused", true, false},
                                         FailureCase{"ListCannotBeOpened", false, true}),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(AutoRunTest, TickingOffWithoutAnEntryIsNoError) {
  Harness h;
  h.PutIni("[CB]\nAutoRun=1\n");
  // The file ticks the box while no entry exists, so the toggle below turns it off and has nothing
  // to delete.
  StartShown(h);

  Toggle(h, h.form->start_at_logon_box);

  EXPECT_EQ(h.startup.log, std::vector<std::string>{"delete Kestrune"});
  EXPECT_FALSE(h.form->settings.start_at_logon);
  EXPECT_EQ(h.files.write_attempts(), 1);
  EXPECT_TRUE(IniHas(h, "AutoRun=0"));
  EXPECT_TRUE(h.dialogs.log.empty());
}

TEST(AutoRunTest, OnOffOnWritesDeletesWritesAndSavesEachOnce) {
  Harness h;
  StartShown(h);

  Toggle(h, h.form->start_at_logon_box);
  Toggle(h, h.form->start_at_logon_box);
  // Checked halfway, because the third toggle writes the entry again and would hide a delete that
  // did nothing.
  EXPECT_EQ(h.startup.entries.count(kEntry), 0u);
  Toggle(h, h.form->start_at_logon_box);

  EXPECT_EQ(h.startup.log,
            (std::vector<std::string>{"write Kestrune", "delete Kestrune", "write Kestrune"}));
  EXPECT_EQ(h.startup.entries[kEntry], kCommandLine);
  EXPECT_EQ(h.files.write_attempts(), 3);
  EXPECT_TRUE(IniHas(h, "AutoRun=1"));
}

// The box shows what the system's list holds at start, not what the settings
// file last saved; a list that keeps no state leaves the saved option. Nothing
// is written either way.
TEST(AutoRunTest, AtStartTheBoxShowsTheEntryAsTheSystemHoldsIt) {
  const struct {
    const char* name;
    const char* ini;
    bool keeps_state;
    bool entry;
    bool disabled_by_system;
    bool ticked;
  } rows[] = {
      {"not kept, saved on", "[CB]\nAutoRun=1\n", false, false, false, true},
      {"not kept, saved off", "[CB]\nAutoRun=0\n", false, true, false, false},
      {"entry there, saved off", "[CB]\nAutoRun=0\n", true, true, false, true},
      {"entry gone, saved on", "[CB]\nAutoRun=1\n", true, false, false, false},
      {"turned off by the system, saved on", "[CB]\nAutoRun=1\n", true, true, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h;
    h.PutIni(row.ini);
    h.startup.keeps_state = row.keeps_state;
    h.startup.disabled_by_system = row.disabled_by_system;
    if (row.entry) h.startup.entries[kEntry] = kCommandLine;
    StartShown(h);
    EXPECT_EQ(h.form->start_at_logon_box.Checked(), row.ticked);
    EXPECT_EQ(h.form->settings.start_at_logon, row.ticked);
    EXPECT_TRUE(h.startup.log.empty());
    EXPECT_EQ(h.files.write_attempts(), 0);
  }
}

// Windows keeps an entry turned off in its own start-up settings even when it
// is written anew: ticking the box says so and opens that page instead, and
// leaves the entry for the page to turn on.
TEST(AutoRunTest, TickingAnEntryTheSystemTurnedOffSendsTheUserToItsSettings) {
  Harness h;
  h.PutIni("[CB]\nAutoRun=1\n");
  h.startup.keeps_state = true;
  h.startup.disabled_by_system = true;
  h.startup.settings_page = "ms-settings:startupapps";
  h.startup.entries[kEntry] = kCommandLine;
  StartShown(h);
  ASSERT_FALSE(h.form->start_at_logon_box.Checked());

  Toggle(h, h.form->start_at_logon_box);

  EXPECT_FALSE(h.form->start_at_logon_box.Checked());
  EXPECT_FALSE(h.form->settings.start_at_logon);
  EXPECT_TRUE(h.startup.log.empty()) << "neither written nor deleted";
  EXPECT_EQ(h.startup.entries[kEntry], kCommandLine);
  ASSERT_EQ(h.dialogs.log.size(), 1u);
  EXPECT_EQ(h.dialogs.log[0],
            std::string("message: ") + h.form->Words()[Text::kStartAtLogonDisabledBySystem]);
  EXPECT_EQ(h.shell.opened, std::vector<std::string>{"ms-settings:startupapps"});
  EXPECT_TRUE(IniHas(h, "AutoRun=0"));

  // Once turned on there, ticking registers as before.
  h.startup.disabled_by_system = false;
  Toggle(h, h.form->start_at_logon_box);
  EXPECT_EQ(h.startup.log, std::vector<std::string>{"write Kestrune"});
  EXPECT_TRUE(h.form->start_at_logon_box.Checked());
}

TEST(AutoRunTest, NothingHappensWhileLoading) {
  Harness h;
  h.PutIni("[CB]\nAutoRun=1\n");

  StartShown(h);

  EXPECT_TRUE(h.form->start_at_logon_box.Checked());
  EXPECT_TRUE(h.form->settings.start_at_logon);
  // The box is ticked from the file while loading, and its handler must not take that for a user's
  // click: no entry is written and no file saved.
  EXPECT_TRUE(h.startup.log.empty());
  EXPECT_EQ(h.files.write_attempts(), 0);
}

// A full disk or a read-only settings file: the save of the option fails after
// the entry has changed. The box, the entry and the file then agree again on
// the old choice, so the next start shows what the desktop will do.
struct FullDiskCase {
  const char* name;
  const char* ini;
  bool entry_before;
  bool list_refuses;  // the disk of the entry is full as well
  std::vector<std::string> entry_calls;
};

class AutoRunFullDiskTest : public testing::TestWithParam<FullDiskCase> {};

TEST_P(AutoRunFullDiskTest, EntryAndBoxGoBackToWhatTheFileSays) {
  const FullDiskCase& c = GetParam();
  Harness h;
  h.PutIni(c.ini);
  if (c.entry_before) h.startup.entries[kEntry] = kCommandLine;
  StartShown(h);
  h.files.set_fail_writes(true);
  h.startup.fail_writes = c.list_refuses;

  Toggle(h, h.form->start_at_logon_box);

  EXPECT_EQ(h.startup.log, c.entry_calls);
  EXPECT_EQ(h.startup.entries.count(kEntry), c.entry_before ? 1u : 0u);
  if (c.entry_before) {
    EXPECT_EQ(h.startup.entries[kEntry], kCommandLine);
  }
  EXPECT_EQ(h.form->start_at_logon_box.Checked(), c.entry_before);
  EXPECT_EQ(h.form->settings.start_at_logon, c.entry_before);
  EXPECT_EQ(h.Ini(), c.ini);
  ASSERT_EQ(h.dialogs.log.size(), 1u) << "the save's error, once";
  EXPECT_EQ(h.dialogs.log[0],
            "error: Unable to write to C:\\Program Files\\Kestrune\\Kestrune.ini.");

  // The next start reads the box from the file: it shows what the entry does.
  Harness next;
  next.PutIni(h.Ini());
  next.startup.entries = h.startup.entries;
  StartShown(next);
  EXPECT_EQ(next.form->start_at_logon_box.Checked(), next.startup.entries.count(kEntry) == 1);

  // With room on the disk again the change goes through.
  h.files.set_fail_writes(false);
  h.startup.fail_writes = false;
  Toggle(h, h.form->start_at_logon_box);
  EXPECT_EQ(h.startup.entries.count(kEntry), c.entry_before ? 0u : 1u);
  EXPECT_TRUE(IniHas(h, c.entry_before ? "AutoRun=0" : "AutoRun=1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoRunFullDiskTest,
    testing::Values(
        FullDiskCase{"TickingOn",
                     "[CB]\r\nAutoRun=0\r\n",
                     false,
                     false,
                     {"write Kestrune", "delete Kestrune"}},
        FullDiskCase{
            "TickingOnWithoutAFile", "", false, false, {"write Kestrune", "delete Kestrune"}},
        // The entry is not written either; the nested run's save fails first.
        FullDiskCase{
            "TickingOnEntryRefusedToo", "[CB]\r\nAutoRun=0\r\n", false, true, {"write Kestrune"}},
        // The entry stays: it is deleted only once the file says off.
        FullDiskCase{"TickingOff", "[CB]\r\nAutoRun=1\r\n", true, false, {}},
        FullDiskCase{"TickingOffEntryRefusedToo", "[CB]\r\nAutoRun=1\r\n", true, true, {}}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrune

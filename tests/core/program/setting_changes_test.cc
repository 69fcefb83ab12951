#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/settings/ini_file.h"
#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using namespace scenario;

std::string Stored(const Harness& h, const std::string& section, const std::string& key) {
  std::string value;
  return FindProfileValue(h.Ini(), section, key, value) ? value : "<missing>";
}

TEST(SetTest, StoresSavesAndTellsTheListeners) {
  Harness h;
  StartShown(h);
  std::vector<SettingKey> told;
  const Subscription listening = h.form->SubscribeSettings([&](SettingKey key) {
    // Told after the field holds the value.
    EXPECT_EQ(h.form->settings.minutes, 45);
    told.push_back(key);
  });

  h.form->Set(SettingKey::kMinutes, std::int32_t{45});

  EXPECT_EQ(h.form->settings.minutes, 45);
  EXPECT_EQ(Stored(h, "Set", "FZ"), "45");
  EXPECT_EQ(h.files.write_attempts(), 1);
  EXPECT_THAT(told, ElementsAre(SettingKey::kMinutes));
}

TEST(SetTest, AFailedSaveKeepsTheNewValueTellsAndRaises) {
  Harness h;
  h.PutIni("[Set]\r\nSD=1\r\n");
  StartShown(h);
  std::vector<SettingKey> told;
  const Subscription listening =
      h.form->SubscribeSettings([&](SettingKey key) { told.push_back(key); });
  h.files.set_fail_writes(true);

  EXPECT_THROW(h.form->Set(SettingKey::kAction, ActionKind::kRestart), WriteError);

  EXPECT_EQ(h.form->settings.action, ActionKind::kRestart);
  EXPECT_EQ(h.Ini(), "[Set]\r\nSD=1\r\n");
  EXPECT_THAT(told, ElementsAre(SettingKey::kAction));
}

TEST(SetTest, RefusesAKeyTheProgramOnlyReads) {
  Harness h;
  StartShown(h);
  EXPECT_THROW(h.form->Set(SettingKey::kSnoozeMinutes, std::int32_t{20}), std::logic_error);
  EXPECT_THROW(h.form->Set(SettingKey::kFormatVersion, std::int32_t{2}), std::logic_error);
  EXPECT_EQ(h.files.write_attempts(), 0);
}

// A newer program's file: the keys this one knows read as ever, and its saves
// change only their own keys.
TEST(SetTest, ANewerFormatsFileReadsAndSavesAsAnyOther) {
  Harness h;
  const std::string ini = "[CB]\r\nWarn=0\r\n[Set]\r\nVersion=2\r\nFZ=15\r\nFuture=x\r\n";
  h.PutIni(ini);
  StartShown(h);
  EXPECT_EQ(h.form->settings.minutes, 15);
  EXPECT_EQ(h.files.write_attempts(), 0);

  Toggle(h, h.form->warn_box);

  EXPECT_EQ(h.Ini(), "[CB]\r\nWarn=1\r\n[Set]\r\nVersion=2\r\nFZ=15\r\nFuture=x\r\n");
}

// A file store whose reads raise while `refuse` is set: any error that stops
// the load half way.
class RefusingFileStore : public MemoryFileStore {
 public:
  std::optional<std::string> Read(const std::string& path) override {
    if (refuse) throw std::runtime_error("Unable to read " + path);
    return MemoryFileStore::Read(path);
  }
  bool refuse = false;
};

// When the load stops on an error, the fields and controls hold only part of
// the file: the rest of the run saves nothing, so that no save writes that
// part over the file.
TEST(StartUpTest, ALoadThatStopsOnAnErrorKeepsSavingOffForTheWholeRun) {
  Harness h;
  RefusingFileStore files;
  const std::string ini = "[CB]\r\nWarn=0\r\n[Set]\r\nFZ=30\r\n";
  files.Put(Harness::kIniPath, ini);
  h.use.files = &files;
  // After the language is read, before the start-up loads the settings.
  h.Start([&](MainForm&) { files.refuse = true; });
  files.refuse = false;
  h.program->ShowAtStart(/*in_tray=*/false);

  EXPECT_TRUE(h.form->Loading());
  EXPECT_THAT(h.dialogs.log,
              ElementsAre("error: Unable to read " + std::string(Harness::kIniPath) + "."));
  EXPECT_EQ(h.form->window.Caption(), "NivoKestrune V$V$(定时关机)");
  EXPECT_EQ(h.form->state_pane.Caption(), "");

  Toggle(h, h.form->warn_box);
  Toggle(h, h.form->start_at_logon_box);
  Toggle(h, h.form->repeat_box);
  h.form->Dispatch([&] { h.form->minutes_edit.UserSetText("45"); });
  h.form->Dispatch([&] { h.form->Set(SettingKey::kMinutes, std::int32_t{50}); });

  EXPECT_TRUE(h.form->Loading());
  EXPECT_EQ(files.write_attempts(), 0);
  EXPECT_EQ(files.Contents(Harness::kIniPath), ini);
  EXPECT_TRUE(h.startup.log.empty()) << "the start-at-logon box does nothing";
  EXPECT_FALSE(h.form->settings.warn);
  EXPECT_EQ(h.form->settings.minutes, 30);
  EXPECT_TRUE(h.form->settings.repeat_daily) << "repeat follows its box, unsaved";
  EXPECT_EQ(h.dialogs.log.size(), 1u);
}

}  // namespace
}  // namespace kestrune

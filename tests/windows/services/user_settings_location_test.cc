/*
 * Checks where the settings file is placed: beside the executable when an ini already lies there
 * or the folder is writable, otherwise under the roaming application data folder. The choice is
 * first tested as a table against a fake probe, then the system probe is asked about real
 * temporary folders. The last test builds a location on the fake probe but with real folders and a
 * real file store, and carries a changed option from one start of the program to the next.
 */
#include "windows/services/user_settings_location.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/program/command_line.h"
#include "os/windows/utf16.h"
#include "tests/support/harness.h"

namespace kestrune {
namespace {

// The machine as a test says it is: Wine runs as root here, so no folder
// refuses a file.
struct FakeProbe : SettingsFolderProbe {
  bool FileExists(const std::string& path) const override { return path == existing_file; }
  bool FolderWritable(const std::string&) const override { return writable; }
  std::string RoamingAppData() const override {
    roaming_asked = true;
    return roaming;
  }
  std::string existing_file;
  // Mutable because the const RoamingAppData sets it; the table test reads it to see whether the
  // folder was asked for at all.
  mutable bool roaming_asked = false;
  bool writable = true;
  std::string roaming = "C:\\Users\\ann\\AppData\\Roaming\\";
};

constexpr const char* kAppPath = "C:\\Program Files\\Kestrune\\";
constexpr const char* kBeside = "C:\\Program Files\\Kestrune\\Kestrune.ini";
constexpr const char* kRoaming = "C:\\Users\\ann\\AppData\\Roaming\\Kestrune\\Kestrune.ini";

struct PlaceCase {
  const char* name;
  bool ini_beside;
  bool writable;
  const char* roaming;
  const char* expected;
  // The user's folders come from SHELL32, which a portable start goes without.
  bool roaming_asked;
};

class SettingsPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(SettingsPlaceTest, ChoosesBesideTheExecutableOnlyForPortableUse) {
  const PlaceCase& c = GetParam();
  FakeProbe probe;
  if (c.ini_beside) probe.existing_file = kBeside;
  probe.writable = c.writable;
  probe.roaming = c.roaming;
  const UserSettingsLocation location(kAppPath, probe);
  EXPECT_EQ(location.SettingsPath(kAppPath), c.expected);
  EXPECT_EQ(location.Folder(), AppPathOf(c.expected));
  EXPECT_EQ(probe.roaming_asked, c.roaming_asked);
}

// The rows fix the order of precedence: an existing ini wins even in a read-only folder, then a
// writable folder wins, and the roaming folder is asked for when both fail. With no roaming folder
// the path falls back beside the executable, although that folder refuses writes.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsPlaceTest,
    testing::Values(PlaceCase{"IniBesideAReadOnlyFolder", true, false,
                              "C:\\Users\\ann\\AppData\\Roaming\\", kBeside, false},
                    PlaceCase{"WritableFolder", false, true, "C:\\Users\\ann\\AppData\\Roaming\\",
                              kBeside, false},
                    PlaceCase{"ReadOnlyFolder", false, false, "C:\\Users\\ann\\AppData\\Roaming\\",
                              kRoaming, true},
                    PlaceCase{"ReadOnlyFolderAndNoAppData", false, false, "", kBeside, true}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// The tick count keeps the folder apart from those of earlier runs, and the trailing backslash
// lets callers append a file name directly. At tick 5000, L"kestrune-probe-" gives a folder ending
// in "kestrune-probe-5000\". The folder stays on disk after the test.
std::string FreshTempFolder(const wchar_t* name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + name + std::to_wstring(GetTickCount64()) + L"\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return WideToUtf8(folder);
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(SystemSettingsFolderProbeTest, AnswersFromTheFileSystem) {
  const SystemSettingsFolderProbe probe;
  const std::string folder = FreshTempFolder(L"kestrune-probe-");
  EXPECT_TRUE(probe.FolderWritable(folder));
  EXPECT_FALSE(probe.FolderWritable(folder + "missing\\"));
  EXPECT_FALSE(probe.FileExists(folder + "Kestrune.ini"));
  EXPECT_FALSE(probe.FileExists(folder)) << "a folder is no settings file";
  const std::string roaming = probe.RoamingAppData();
  ASSERT_FALSE(roaming.empty());
  EXPECT_EQ(roaming.back(), '\\');
  EXPECT_TRUE(Exists(roaming));
}

// An installed program whose folder the user cannot write: the first option
// change makes %APPDATA%\Kestrune\Kestrune.ini, and the next start reads it.
TEST(UserSettingsLocationTest, TheUsersFileIsMadeOnTheFirstChangeAndReadBackLater) {
  const std::string install = FreshTempFolder(L"kestrune-installed-");
  FakeProbe probe;
  probe.writable = false;
  probe.roaming = FreshTempFolder(L"kestrune-roaming-");
  const UserSettingsLocation location(install, probe);
  FolderCreatingFileStore files(SystemFileStore());
  const std::string user_file = probe.roaming + "Kestrune\\Kestrune.ini";

  auto on_disk = [&](Harness& h) {
    h.use.files = &files;
    h.use.location = &location;
    h.executable = install + "Kestrune.exe";
    h.Start();
    return h.form;
  };
  auto first = std::make_unique<Harness>();
  MainForm* form = on_disk(*first);
  EXPECT_FALSE(Exists(user_file)) << "nothing is written before a change";
  form->window.Show();
  form->Dispatch([&] { form->warn_box.UserToggle(); });
  ASSERT_TRUE(form->settings.warn);
  EXPECT_TRUE(Exists(user_file));
  EXPECT_FALSE(Exists(install + "Kestrune.ini"));
  EXPECT_TRUE(first->dialogs.log.empty()) << first->dialogs.log.front();
  // The first program is gone before the second starts, so the second can know the option only
  // from the file.
  first.reset();

  Harness second;
  MainForm* again = on_disk(second);
  EXPECT_TRUE(again->settings.warn);
  EXPECT_TRUE(again->warn_box.Checked());
}

}  // namespace
}  // namespace kestrune

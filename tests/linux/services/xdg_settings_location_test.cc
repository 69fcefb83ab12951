/*
 * Checks where the settings file is placed and how the first save makes its directory.
 * XdgSettingsLocation prefers a Kestrune.ini file beside the executable and otherwise gives a path
 * under the configuration directory. DirectoryCreatingFileStore, set on top of the system's file
 * store, creates that directory when IniFile writes through it.
 */
#include "linux/services/xdg_settings_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings/ini_file.h"
#include "tests/linux/services/test_dir.h"

namespace kestrune {
namespace {

TEST(XdgSettingsLocationTest, UsesTheConfigurationDirectoryByDefault) {
  TestDir dir;
  XdgSettingsLocation location(dir / "config");
  EXPECT_EQ(location.SettingsPath(dir / "bin/"), dir / "config/Kestrune/Kestrune.ini");
}

TEST(XdgSettingsLocationTest, AFileBesideTheExecutableMeansPortableUse) {
  TestDir dir;
  std::filesystem::create_directories(dir / "bin");
  std::ofstream(dir / "bin/Kestrune.ini") << "[Set]\n";
  XdgSettingsLocation location(dir / "config");
  EXPECT_EQ(location.SettingsPath(dir / "bin/"), dir / "bin/Kestrune.ini");
}

TEST(XdgSettingsLocationTest, ADirectoryNamedLikeTheFileIsNotTheFile) {
  TestDir dir;
  std::filesystem::create_directories(dir / "bin/Kestrune.ini");
  XdgSettingsLocation location(dir / "config");
  EXPECT_EQ(location.SettingsPath(dir / "bin/"), dir / "config/Kestrune/Kestrune.ini");
}

TEST(DirectoryCreatingFileStoreTest, TheFirstSaveCreatesTheConfigurationDirectory) {
  TestDir dir;
  DirectoryCreatingFileStore store(SystemFileStore());
  const std::string path = XdgSettingsLocation(dir / "config").SettingsPath(dir / "bin/");

  IniFile profile(store, path);
  profile.WriteInteger("Set", "FZ", 45);
  EXPECT_EQ(profile.ReadInteger("Set", "FZ", 0), 45);
  // The mask leaves only the bits for other users, so a single read, write or search bit among
  // them fails the check.
  const auto mode = std::filesystem::status(dir / "config/Kestrune").permissions();
  EXPECT_EQ(mode & std::filesystem::perms::others_all, std::filesystem::perms::none)
      << "a new configuration directory is private";
}

TEST(DirectoryCreatingFileStoreTest, AnUncreatableDirectoryIsAnOrdinaryWriteFailure) {
  TestDir dir;
  std::ofstream(dir / "config") << "a file, not a directory";
  DirectoryCreatingFileStore store(SystemFileStore());
  // No directory can be made below a plain file, and the store reports this by returning false,
  // not by throwing.
  EXPECT_FALSE(store.ReplaceAtomically(dir / "config/Kestrune/Kestrune.ini", "[Set]\n"));
}

}  // namespace
}  // namespace kestrune

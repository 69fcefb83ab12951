/*
 * Builds a directory of aged files and checks which of them RemoveStaleTemporaries deletes for a
 * given settings path. File and Age set the name and the times, and the tests then compare the
 * returned count and what is left on disk. A file goes when its name, age, kind and owner all fit,
 * and the entries that stay each miss one of these.
 */
#include "os/posix/stale_temporaries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

class StaleTemporariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kestrune-stale-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file `seconds` old.
  std::string File(const std::string& name, int seconds) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << "half a save";
    Age(path, seconds);
    return path;
  }
  static void Age(const std::string& path, int seconds) {
    // Access and modification time are both set. The no-follow flag in the call dates a symlink
    // itself and not its target, which for Kestrune.ini.Linked lies outside the directory.
    const timespec times[2] = {{std::time(nullptr) - seconds, 0},
                               {std::time(nullptr) - seconds, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
  }

  fs::path dir_;
};

// The 11-second file goes and the 2-second one stays, so the age limit has to lie between the two.
TEST_F(StaleTemporariesTest, RemovesOnlyOldTemporariesOfTheTargetsOwnPattern) {
  const std::string target = (dir_ / "Kestrune.ini").string();
  const std::string stale[] = {File("Kestrune.ini.Ab12Cd", 60), File("Kestrune.ini.zzzzzz", 11),
                               File("Kestrune.ini.000000", 3600)};
  const std::string kept[] = {
      File("Kestrune.ini", 3600),          // the file itself
      File("Kestrune.ini.Fresh1", 2),      // a save in progress
      File("Kestrune.ini.bak", 3600),      // not six characters
      File("Kestrune.ini.Ab12Cde", 3600),  // seven
      File("Kestrune.ini.Ab-2Cd", 3600),   // not letters and digits
      File("Kestrune.iniXAb12Cd", 3600),   // no dot
      File("Other.ini.Ab12Cd", 3600),      // another file's
  };
  // "Direct" and "Linked" are six letters long and the entries are old enough, so it is their kind
  // that saves them.
  fs::create_directory(dir_ / "Kestrune.ini.Direct");
  Age((dir_ / "Kestrune.ini.Direct").string(), 3600);
  fs::create_symlink("/etc/hostname", dir_ / "Kestrune.ini.Linked");
  Age((dir_ / "Kestrune.ini.Linked").string(), 3600);

  EXPECT_EQ(RemoveStaleTemporaries(target), 3);
  for (const std::string& path : stale) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::is_directory(dir_ / "Kestrune.ini.Direct"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "Kestrune.ini.Linked"));
}

TEST_F(StaleTemporariesTest, AnotherUsersFileIsLeftAlone) {
  const std::string theirs = File("Kestrune.ini.Ab12Cd", 3600);
  // Giving a file away normally takes root rights, so an ordinary user's run is skipped here.
  if (::lchown(theirs.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give a file away here";
  EXPECT_EQ(RemoveStaleTemporaries((dir_ / "Kestrune.ini").string()), 0);
  EXPECT_TRUE(fs::exists(theirs));
}

TEST_F(StaleTemporariesTest, AMissingDirectoryIsNothingToDo) {
  EXPECT_EQ(RemoveStaleTemporaries((dir_ / "missing/Kestrune.ini").string()), 0);
}

}  // namespace
}  // namespace kestrune

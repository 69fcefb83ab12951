// The platform's own store on a real disk, in a private temporary directory.

#include "core/settings/file_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/base/error.h"
#include "core/settings/ini_file.h"

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// Reads past the store under test and in binary, so line ends and NUL bytes arrive as they are. A
// file that can't be opened gives an empty string.
std::string ReadRaw(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteRaw(const fs::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

class SystemFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("kestrune-store-" + std::to_string(random()));
    fs::create_directory(dir_);
    ini_ = dir_ / "Kestrune.ini";
  }

  void TearDown() override {
    std::error_code ignored;
    // Tests take write permission away, and a directory without it may not let its entries be
    // removed, so the owner's rights come back before remove_all. Errors are ignored: a failed
    // cleanup says nothing about the store.
    for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }

  // Only the settings file may be left in the directory: no temporary files.
  void ExpectOnlyTheIniFile() {
    for (const auto& entry : fs::directory_iterator(dir_)) {
      EXPECT_EQ(entry.path().filename(), ini_.filename());
    }
  }

  static void MakeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }

  FileStore& store_ = SystemFileStore();
  fs::path dir_;
  fs::path ini_;
};

TEST_F(SystemFileStoreTest, ReadsMissingFileAsNothing) {
  EXPECT_FALSE(store_.Read(ini_.string()).has_value());
  EXPECT_FALSE(store_.Read(dir_.string()).has_value());  // a directory is no file
}

TEST_F(SystemFileStoreTest, CreatesAndReplacesWithTheExactBytes) {
  // The length is given because the text holds a NUL, where a plain C string would end: 6 bytes
  // for the section line, 5 for the key line, then NUL and 0xFF make 13.
  const std::string first("[CB]\r\nA=1\r\n\0\xFF", 13);
  ASSERT_TRUE(store_.ReplaceAtomically(ini_.string(), first));
  EXPECT_EQ(ReadRaw(ini_), first);
  EXPECT_EQ(store_.Read(ini_.string()), first);

  // One byte shorter than the first and with bare line feeds, so leftovers or translated line ends
  // would show.
  const std::string second = "[Set]\nFZ=45\n";
  ASSERT_TRUE(store_.ReplaceAtomically(ini_.string(), second));
  EXPECT_EQ(store_.Read(ini_.string()), second);
  ExpectOnlyTheIniFile();
}

TEST_F(SystemFileStoreTest, KeepsPermissionsOfTheReplacedFile) {
  WriteRaw(ini_, "old");
  const fs::perms chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(ini_, chosen);
  // Read back instead of using chosen, since a platform may not keep each bit it was given.
  const fs::perms before = fs::status(ini_).permissions();
  ASSERT_TRUE(store_.ReplaceAtomically(ini_.string(), "new"));
  EXPECT_EQ(fs::status(ini_).permissions(), before);
}

TEST_F(SystemFileStoreTest, ReadOnlyFileIsRefusedAndKeptEvenForAdministrators) {
  WriteRaw(ini_, "[Set]\r\nFZ=30\r\n");
  MakeReadOnly(ini_);
  // Permission bits alone don't ensure this: on POSIX, renaming over a file asks for rights on the
  // directory, not on the file, and root passes either way. The store has to refuse by itself.
  EXPECT_FALSE(store_.ReplaceAtomically(ini_.string(), "[Set]\r\nFZ=45\r\n"));
  EXPECT_EQ(ReadRaw(ini_), "[Set]\r\nFZ=30\r\n");
  ExpectOnlyTheIniFile();

  IniFile profile(store_, ini_.string());
  // IniFile turns the refused replace into a WriteError, and the value read afterwards is still
  // the old 30.
  try {
    profile.WriteInteger("Set", "FZ", 45);
    FAIL() << "no error raised";
  } catch (const WriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini_.string());
  }
  EXPECT_EQ(profile.ReadInteger("Set", "FZ", 0), 30);
}

TEST_F(SystemFileStoreTest, MissingDirectoryIsRefused) {
  const fs::path nowhere = dir_ / "missing" / "Kestrune.ini";
  EXPECT_FALSE(store_.ReplaceAtomically(nowhere.string(), "x"));
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

TEST_F(SystemFileStoreTest, UnwritableDirectoryIsRefused) {
  WriteRaw(ini_, "old");
  MakeReadOnly(dir_);
  // Administrators, and Windows, may still create files here; then there is
  // nothing to refuse.
  const fs::path probe = dir_ / "probe";
  if (std::ofstream(probe).is_open()) {
    fs::remove(probe);
    GTEST_SKIP() << "the directory stays writable for this user";
  }
  // ini_ itself is still writable here; only the directory refuses, and the store must not fall
  // back to overwriting in place.
  EXPECT_FALSE(store_.ReplaceAtomically(ini_.string(), "new"));
  EXPECT_EQ(ReadRaw(ini_), "old");
}

TEST_F(SystemFileStoreTest, ReplacingThroughALinkKeepsTheLink) {
  const fs::path real = dir_ / "real.ini";
  WriteRaw(real, "old");
  std::error_code error;
  fs::create_symlink(real, ini_, error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  // Renaming over ini_ would put a plain file where the link was; the new contents have to go to
  // the link's target instead.
  ASSERT_TRUE(store_.ReplaceAtomically(ini_.string(), "new"));
  EXPECT_TRUE(fs::is_symlink(ini_));
  EXPECT_EQ(ReadRaw(real), "new");
}

}  // namespace
}  // namespace kestrune

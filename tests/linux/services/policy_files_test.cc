/*
 * Lays out a policy tree in a temporary folder, reads it with ReadPolicyFiles and checks which
 * values come back, in what order and at which level, and which files are refused. PolicyRoot
 * makes the folders and points the paths at them; a test then writes its files, may loosen a mode,
 * and reads. Files and modes must be in place before the read that should see them.
 */
#include "linux/services/policy_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/linux/services/test_dir.h"

namespace kestrune {
namespace {

// The temporary stream closes the file at the end of its statement, so the text is complete before
// chmod. The fixed 0644 overrides the umask: a file starts out writable by its owner alone.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  ::chmod(path.c_str(), 0644);
}

// /etc/kestrune with its drop-ins and two configuration folders, owned by
// whoever runs the test, who stands for root.
struct PolicyRoot {
  PolicyRoot() {
    // Parents come before children, since mkdir makes one level at a time.
    for (const char* dir :
         {"/etc", "/etc/kestrune", "/etc/kestrune/policy.d", "/xdg1", "/xdg2", "/xdg2/Kestrune"}) {
      ::mkdir((dir_.path() + dir).c_str(), 0755);
    }
    // A relative entry stands between two absolute ones; it must give no path in defaults_files.
    paths = SystemPolicyPaths((dir_ / "xdg1:relative:" + dir_.path() + "/xdg2").c_str(),
                              (dir_ / "etc/kestrune").c_str());
    paths.trusted_owner = ::geteuid();
  }
  std::string operator/(const std::string& name) const { return dir_ / name; }
  std::vector<std::string> Values() const {
    std::vector<std::string> values;
    for (const PolicyValue& v : ReadPolicyFiles(paths).values) {
      values.push_back(v.key + "=" + v.value +
                       (v.level == PolicyLevel::kMandatory ? " mandatory" : " recommended"));
    }
    return values;
  }

  TestDir dir_;
  PolicyPaths paths;
};

TEST(PolicyFilesTest, LaterDropInsWinAndTheFirstConfigurationFolderGivesTheDefaults) {
  PolicyRoot root;
  EXPECT_EQ(root.paths.defaults_files,
            (std::vector<std::string>{root / "xdg1/Kestrune/Kestrune.ini",
                                      root / "xdg2/Kestrune/Kestrune.ini"}));
  Write(root / "etc/kestrune/policy.ini", "; lab policy\n[Set]\nAllowStop = 0\nFZ=5\n");
  Write(root / "etc/kestrune/policy.d/20-late.ini", "[Set]\nFZ=9\n");
  Write(root / "etc/kestrune/policy.d/10-early.ini", "# first\n[CB]\nWarn=1\n");
  Write(root / "etc/kestrune/policy.d/notes.txt", "FZ=1\n");
  Write(root / "xdg2/Kestrune/Kestrune.ini", "[Set]\nSnooze=5\n");
  // Highest precedence comes first, and an overridden value stays in the list: FZ=9 from
  // 20-late.ini leads, while FZ=5 from policy.ini is still there. The xdg1 file does not exist, so
  // Snooze comes from xdg2, and the gap causes no warning.
  EXPECT_EQ(root.Values(),
            (std::vector<std::string>{"FZ=9 mandatory", "Warn=1 mandatory", "AllowStop=0 mandatory",
                                      "FZ=5 mandatory", "Snooze=5 recommended"}));
  EXPECT_TRUE(ReadPolicyFiles(root.paths).warnings.empty());
}

TEST(PolicyFilesTest, AMandatoryFileOthersCouldWriteIsLeftOutWithTheReason) {
  struct Case {
    const char* fault;
    std::function<void(const PolicyRoot&)> spoil;
    const char* file;
    std::string reason;
  };
  const Case cases[] = {
      {"world-writable file",
       [](const PolicyRoot& r) { ::chmod((r / "etc/kestrune/policy.ini").c_str(), 0666); },
       "policy.ini", "writable by others than"},
      {"group-writable file",
       [](const PolicyRoot& r) { ::chmod((r / "etc/kestrune/policy.ini").c_str(), 0664); },
       "policy.ini", "writable by others than"},
      {"writable drop-in folder",
       [](const PolicyRoot& r) { ::chmod((r / "etc/kestrune/policy.d").c_str(), 0777); },
       "policy.d/10-lab.ini", "its folder"},
      {"writable policy folder above the drop-ins",
       [](const PolicyRoot& r) { ::chmod((r / "etc/kestrune").c_str(), 0757); },
       "policy.d/10-lab.ini", "its folder"},
  };
  for (const Case& c : cases) {
    PolicyRoot root;
    Write(root / "etc/kestrune/policy.ini", "[Set]\nAllowStop=0\n");
    Write(root / "etc/kestrune/policy.d/10-lab.ini", "[Set]\nMaxPostpones=1\n");
    // Comes after the writes, as Write would set a file's mode back to 0644.
    c.spoil(root);
    const PolicyFiles files = ReadPolicyFiles(root.paths);
    const std::string left_out = root / (std::string("etc/kestrune/") + c.file);
    // Each file holds a key of its own, so the absent key tells which file was left out.
    for (const PolicyValue& value : files.values) {
      EXPECT_NE(value.key, std::string(c.file) == "policy.ini" ? "AllowStop" : "MaxPostpones")
          << c.fault;
    }
    ASSERT_FALSE(files.warnings.empty()) << c.fault;
    const std::string& warning = files.warnings.front();
    // With 0 as its start, rfind can match only at the beginning, so this is a prefix check.
    EXPECT_EQ(warning.rfind("policy file " + left_out + " ignored: ", 0), 0u) << warning;
    EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
  }
}

}  // namespace
}  // namespace kestrune

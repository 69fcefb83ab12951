/*
 * Checks the autostart entries that XdgAutostartList writes and the quoting of their Exec line by
 * DesktopExecValue. ParseExec undoes the quoting on its own, so each command is compared both with
 * a literal value and with the arguments read back from it. The list tests work on real files in a
 * TestDir and cover replacing, deleting, failed writes and the choice of directory from the
 * environment.
 */
#include "linux/services/xdg_autostart_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/base/error.h"
#include "tests/linux/services/test_dir.h"

namespace kestrune {
namespace {

// What a desktop reads back from an Exec value: the string escapes of every
// desktop-entry value first, then the Exec quoting and "%%".
std::vector<std::string> ParseExec(const std::string& value) {
  std::string exec;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      exec += value[i];
      continue;
    }
    const char next = value[++i];
    // An escape without a meaning of its own yields the character after the backslash, which is
    // also how a doubled backslash becomes a single one.
    exec += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  std::vector<std::string> argv;
  std::string current;
  // Set by a quote as well as by a plain character, so "" counts as an empty argument while a run
  // of spaces yields none.
  bool in_argument = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '"') {
      in_argument = true;
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        // Inside quotes a backslash makes the next character literal, so an escaped quote does not
        // end the argument.
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        current += exec[i];
      }
    } else if (c == ' ') {
      if (in_argument) argv.push_back(current);
      current.clear();
      in_argument = false;
    } else {
      in_argument = true;
      current += c;
    }
  }
  if (in_argument) argv.push_back(current);
  for (std::string& argument : argv) {
    std::string unpercent;
    for (std::size_t i = 0; i < argument.size(); ++i) {
      unpercent += argument[i];
      // Keeps the first percent sign of a pair and skips the second: 100%% is read as 100%.
      if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%') ++i;
    }
    argument = unpercent;
  }
  return argv;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ExecCase {
  std::vector<std::string> argv;
  std::string exec;
};

// Test names carry the path's plain characters only.
void PrintTo(const ExecCase& c, std::ostream* out) {
  // Reads the first argument, so a case needs at least one. The cast matters because isalnum is
  // undefined for negative char values.
  for (char ch : c.argv.front()) *out << (std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
}

class DesktopExecValueTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(DesktopExecValueTest, QuotesAndEscapesSoTheDesktopReadsTheSameCommand) {
  const ExecCase& c = GetParam();
  EXPECT_EQ(DesktopExecValue(c.argv), c.exec);
  // The literal above fixes the exact spelling; this round trip shows that the spelling still
  // means the same command.
  EXPECT_EQ(ParseExec(DesktopExecValue(c.argv)), c.argv);
}

// Two layers of escaping add up. A quote in the path first gets one backslash from the Exec
// quoting, and the string escaping then doubles that backslash, so two stand before the quote. A
// backslash in the path becomes two, then four. The first argument is quoted even when it is
// plain, while au stays bare.
INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopExecValueTest,
    ::testing::Values(ExecCase{{"/usr/bin/kestrune", "au"}, R"("/usr/bin/kestrune" au)"},
                      ExecCase{{"/opt/My Tools/kestrune", "au"}, R"("/opt/My Tools/kestrune" au)"},
                      ExecCase{{"/opt/a\"b`c$d/k", "au"}, R"("/opt/a\\"b\\`c\\$d/k" au)"},
                      ExecCase{{"/opt/back\\slash/k", "au"}, R"("/opt/back\\\\slash/k" au)"},
                      ExecCase{{"/opt/100%/k", "au"}, R"("/opt/100%%/k" au)"},
                      ExecCase{{"/opt/new\nline/k", "au"}, R"("/opt/new\nline/k" au)"},
                      ExecCase{{"/opt/k", "two words", ""}, R"("/opt/k" "two words" "")"},
                      ExecCase{{"/opt/k", "it's"}, R"("/opt/k" "it's")"}));

TEST(XdgAutostartListTest, WritesAnEntryTheDesktopAccepts) {
  TestDir dir;
  XdgAutostartList list(dir / "config/autostart");
  list.WriteEntry("Kestrune", {"/opt/My Tools/kestrune", {"au"}});

  const std::string path = dir / "config/autostart/Kestrune.desktop";
  ASSERT_EQ(list.EntryPath("Kestrune"), path);
  const std::string text = ReadFile(path);
  // The line breaks in the searched text make sure that the key starts a line and that nothing
  // follows the value.
  EXPECT_NE(text.find("\nExec=\"/opt/My Tools/kestrune\" au\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nName[zh_CN]=Kestrune 定时关机\nName[zh_TW]=Kestrune 定時關機\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nComment[zh_CN]=定时关机\nComment[zh_TW]=定時關機\n"), std::string::npos);

  // The validator is an extra check, made only where the tool is installed.
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("desktop-file-validate '" + path + "'").c_str()), 0);
  }
}

TEST(XdgAutostartListTest, ReplacesDeletesAndToleratesAMissingEntry) {
  TestDir dir;
  XdgAutostartList list(dir.path());
  list.WriteEntry("Kestrune", {"/old/kestrune", {"au"}});
  list.WriteEntry("Kestrune", {"/new/kestrune", {"au"}});
  const std::string text = ReadFile(list.EntryPath("Kestrune"));
  EXPECT_EQ(text.find("/old/"), std::string::npos);
  EXPECT_NE(text.find("Exec=\"/new/kestrune\" au"), std::string::npos);

  list.DeleteEntry("Kestrune");
  EXPECT_FALSE(std::filesystem::exists(list.EntryPath("Kestrune")));
  // The second delete finds no file and must return without an error.
  list.DeleteEntry("Kestrune");
  // Nothing but the entry itself was ever left in the directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(XdgAutostartListTest, AFailedWriteRaisesAndLeavesTheOldEntry) {
  TestDir dir;
  // A file where the directory should be: no permission trick, so the test
  // also holds when it runs as root.
  std::ofstream(dir / "autostart") << "not a directory";
  XdgAutostartList blocked(dir / "autostart");
  try {
    blocked.WriteEntry("Kestrune", {"/opt/kestrune", {"au"}});
    FAIL() << "no error raised";
  } catch (const StartupListError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Kestrune'");
  }
  // Deleting below a path that is a file must not raise either, unlike writing there.
  blocked.DeleteEntry("Kestrune");

  XdgAutostartList list(dir / "list");
  list.WriteEntry("Kestrune", {"/opt/kestrune", {"au"}});
  // The entry's name is taken by a directory: the rename over it fails.
  std::filesystem::remove(list.EntryPath("Kestrune"));
  // A file cannot be renamed over a directory, so the write gets as far as its last step before it
  // fails.
  std::filesystem::create_directories(list.EntryPath("Kestrune") + "/inside");
  EXPECT_THROW(list.WriteEntry("Kestrune", {"/opt/kestrune", {"au"}}), StartupListError);
  for (const auto& entry : std::filesystem::directory_iterator(dir / "list")) {
    EXPECT_EQ(entry.path().filename(), "Kestrune.desktop") << "temporary file left behind";
  }
}

TEST(XdgAutostartListTest, ForCurrentUserFollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards `old` serves
  // only to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(XdgAutostartList::ForCurrentUser().EntryPath("Kestrune"),
            "/somewhere/config/autostart/Kestrune.desktop");
  // A relative value is not a base directory: the default applies.
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  if (!home.empty()) {
    EXPECT_EQ(XdgAutostartList::ForCurrentUser().EntryPath("Kestrune"),
              home + "/.config/autostart/Kestrune.desktop");
  }
  old ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kestrune

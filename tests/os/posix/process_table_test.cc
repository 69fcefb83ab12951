/*
 * Pins down how a process is found by name and told apart from one that has ended. The first two
 * tests feed text straight to the parsing and matching functions; the fixture then lays out a
 * small process directory under /tmp and hands its path to ProcessTable. The last two fork real
 * children instead, so they need a live process table and must reap what they start.
 */
#include "os/posix/process_table.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// A command name may itself hold parentheses and spaces. In "1234 (evil) Z (x) R 1 1234" the last
// closing parenthesis ends the name, so the state is R and not Z. A line that stops before the
// letter gives nullopt.
TEST(ProcessStateTest, IsReadAfterTheLastParenthesisOfTheCommandName) {
  struct Case {
    std::string stat;
    std::optional<char> state;
  } cases[] = {
      {"1234 (sleep) S 1 1234 1234 0 -1", 'S'},
      {"1234 (evil) Z (x) R 1 1234", 'R'},
      {"1234 (defunct) Z 1 1234", 'Z'},
      {"1234 (cut", std::nullopt},
      {"1234 (cut)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseProcessState(c.stat), c.state) << c.stat;
}

// A plain name is compared with the command and with the last path component of the executable and
// of the first argument. A name with slashes is compared with the whole path, so
// "/usr/bin/firefox-esr" misses the same file name under /usr/lib. An empty name matches nothing,
// even where the fields are empty too.
TEST(ProcessNameTest, MatchesTheWholeNameByCommandExecutableOrFirstArgument) {
  struct Case {
    ProcessNames names;
    std::string name;
    bool named;
  } cases[] = {
      {{"firefox-esr", "/usr/lib/firefox-esr/firefox-esr", "/usr/lib/firefox-esr/firefox-esr"},
       "firefox-esr",
       true},
      // The command name holds 15 bytes; the executable has the rest.
      {{"libreoffice-wri", "/opt/x/libreoffice-writer", "soffice"}, "libreoffice-writer", true},
      {{"libreoffice-wri", "/opt/x/libreoffice-writer", "soffice"}, "libreoffice-wri", true},
      // Replaced while it runs (an upgrade).
      {{"x", "/usr/bin/transcoder (deleted)", ""}, "transcoder", true},
      // Started through a link: the link's name is the first argument.
      {{"python3.11", "/usr/bin/python3.11", "/usr/local/bin/backup"}, "backup", true},
      {{"firefox-esr", "/usr/lib/firefox-esr/firefox-esr", ""},
       "/usr/lib/firefox-esr/firefox-esr",
       true},
      {{"backup", "/usr/bin/python3.11", "/usr/local/bin/backup"}, "/usr/local/bin/backup", true},
      {{"firefox-esr", "/usr/lib/firefox-esr/firefox-esr", ""}, "/usr/bin/firefox-esr", false},
      {{"firefox-esr", "/usr/lib/firefox-esr/firefox-esr", ""}, "firefox", false},
      {{"firefox-esr", "", ""}, "firefox-es", false},
      {{"x", "/usr/bin/", ""}, "", false},
      {{"", "", ""}, "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProcessIsNamed(c.names, c.name), c.named)
        << c.name << " / " << c.names.command << " / " << c.names.executable;
  }
}

// A process table of its own: directories as the kernel lays them out.
class ProcessTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kestrune-proc-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  void Process(int id, const std::string& command, char state, const std::string& executable,
               const std::string& arguments) {
    const fs::path dir = root_ / std::to_string(id);
    fs::create_directories(dir);
    std::ofstream(dir / "comm") << command << '\n';
    std::ofstream(dir / "stat") << id << " (" << command << ") " << state << " 1 1 1 0";
    std::ofstream(dir / "cmdline", std::ios::binary) << arguments;
    if (!executable.empty()) fs::create_symlink(executable, dir / "exe");
  }

  fs::path root_;
};

TEST_F(ProcessTableTest, FindsRunningProcessesOfTheNameButNotZombiesOrOtherEntries) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL bytes that end each argument; a plain literal would be cut at the
  // first one. 101 matches by command and 103 by first argument alone, while 102 has the name but
  // is a zombie.
  Process(101, "render", 'R', "/opt/render/bin/render", "render\0--all\0"s);
  Process(102, "render", 'Z', "", "");
  Process(103, "python3", 'S', "/usr/bin/python3.11", "/home/u/render\0"s);
  Process(104, "rendering", 'S', "/usr/bin/rendering", "rendering\0"s);
  Process(105, "bash", 'S', "/usr/bin/bash", "bash\0"s);
  fs::create_directories(root_ / "self");
  std::ofstream(root_ / "stat") << "cpu 1 2 3";

  auto found = ProcessTable(root_.string()).Named("render");
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::int64_t>{101, 103}));
  EXPECT_TRUE(ProcessTable(root_.string()).Named("absent").empty());
  EXPECT_TRUE(ProcessTable((root_ / "missing").string()).Named("render").empty());
}

TEST(RunningProcessTest, AZombieHasEndedAndAReapedProcessIsGone) {
  const ProcessTable table;
  EXPECT_TRUE(table.Runs(::getpid()));
  EXPECT_FALSE(table.Runs(0));
  EXPECT_FALSE(table.Runs(-1));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit skips the exit handlers and stream buffers that the child inherited from the test
  // program.
  if (child == 0) ::_exit(0);
  // Not collected yet: a zombie until waitpid. Wait for the exit without
  // collecting it.
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(table.Runs(child));
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(table.Runs(child));
}

TEST(RunningProcessTest, FindsARealChildByItsName) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const ProcessTable table;
  // exec may not have happened yet: wait for the name, not for a time.
  bool found = false;
  // 500 tries 10 ms apart wait about five seconds, well inside the child's 30-second sleep.
  for (int i = 0; i < 500 && !found; ++i) {
    const auto named = table.Named("sleep");
    // Other sleep processes may be running on the machine, so the child's own id is looked for.
    found = std::find(named.begin(), named.end(), child) != named.end();
    if (!found) ::usleep(10000);
  }
  EXPECT_TRUE(found);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  const auto named = table.Named("sleep");
  EXPECT_EQ(std::find(named.begin(), named.end(), child), named.end());
}

}  // namespace
}  // namespace kestrune

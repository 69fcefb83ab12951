/*
 * Runs real programs such as printf, seq and sh through CommandRequest and SpawnedPrograms and
 * compares what reaches the log. A program's end is posted into PostedEnds, and the test's thread
 * runs it from there, so a test looks at the log after RunToTheEnd has done both steps. The search
 * for executables is checked on its own against a temporary directory.
 */
#include "linux/power/spawned_programs.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>

#include "tests/support/fake_keep_awake.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The ends the reading threads post, run by the test's thread as the
// program's event loop would.
class PostedEnds {
 public:
  // The returned function holds a pointer to this object, which therefore has to outlive whatever
  // may still post to it.
  SpawnedPrograms::Post Post() {
    return [this](std::function<void()> ended) {
      const std::lock_guard<std::mutex> lock(mutex_);
      ends_.push_back(std::move(ended));
      changed_.notify_all();
    };
  }
  // Runs the next end; false when none came within a generous time.
  bool RunNext() {
    std::function<void()> ended;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The condition is tested before the first sleep, so an end posted before this call is taken
      // at once.
      if (!changed_.wait_for(lock, std::chrono::seconds(30), [this] { return !ends_.empty(); }))
        return false;
      ended = std::move(ends_.front());
      ends_.pop_front();
    }
    // Run after the lock is released: an end that led to another post on this thread would
    // otherwise block on mutex_.
    ended();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> ends_;
};

class SpawnedProgramsTest : public ::testing::Test {
 protected:
  // Runs the command through the real starter and waits for its end.
  CommandRequest::Outcome RunToTheEnd(const UserCommand& command) {
    CommandRequest request([command] { return command; }, FindExecutableOnPath, programs_, log_);
    const CommandRequest::Outcome outcome = request.Run();
    // Without a start there is no end to wait for, and RunNext would sit out its 30 seconds.
    if (outcome.started) {
      EXPECT_TRUE(ends_.RunNext()) << "the program's end never came";
    }
    return outcome;
  }
  // The process id keeps test runs at the same time apart: with TMPDIR unset, process 812 and
  // "held" this gives /tmp/kestrune-spawn-812-held.
  std::string TempPath(const std::string& name) {
    const char* temp = std::getenv("TMPDIR");
    return std::string(temp ? temp : "/tmp") + "/kestrune-spawn-" + std::to_string(getpid()) + "-" +
           name;
  }

  // Declared before programs_ and so destroyed after it, because programs_ posts into this object.
  PostedEnds ends_;
  SpawnedPrograms programs_{ends_.Post()};
  RecordingOutcomeLog log_;
};

TEST_F(SpawnedProgramsTest, EachArgumentArrivesAsWrittenAndTheOutputIsLogged) {
  // printf repeats its format for each argument left, so five arguments give five lines. Quotes
  // group words, "" stays as an empty argument, a doubled quote inside quotes is one quote, and
  // $HOME and '*' arrive unexpanded since no shell is involved.
  const CommandRequest::Outcome outcome =
      RunToTheEnd({"printf", "\"[%s]\\n\" \"my files\" \"\" \"say \"\"hi\"\"\" $HOME '*'"});
  ASSERT_TRUE(outcome.started) << outcome.reason;
  EXPECT_THAT(log_.lines,
              ElementsAre("command started: printf \"[%s]\\n\" \"my files\" \"\" \"say "
                          "\"\"hi\"\"\" $HOME '*'",
                          "command ended: printf: exit status 0", "command output: [my files]",
                          "command output: []", "command output: [say \"hi\"]",
                          "command output: [$HOME]", "command output: ['*']"));
}

TEST_F(SpawnedProgramsTest, TheEndSaysHowTheProgramEnded) {
  // In the second row $$ is the shell's own process id, so the shell kills itself and ends by a
  // signal instead of an exit status.
  const struct {
    UserCommand command;
    const char* status;
  } rows[] = {
      {{"/bin/sh", "-c \"echo failed >&2; exit 3\""}, "command ended: /bin/sh: exit status 3"},
      {{"/bin/sh", "-c \"kill -TERM $$\""},
       "command ended: /bin/sh: killed by signal 15 (SIGTERM)"},
      // Standard input is /dev/null: a program that reads it ends at once.
      {{"/bin/cat", ""}, "command ended: /bin/cat: exit status 0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.status);
    log_.lines.clear();
    ASSERT_TRUE(RunToTheEnd(row.command).started);
    ASSERT_GE(log_.lines.size(), 2u);
    EXPECT_EQ(log_.lines[1], row.status);
  }
  // A wait status holds the exit code in its second byte: 0x0100 >> 8 is 1.
  EXPECT_EQ(WaitStatusText(0x0100), "exit status 1");
}

TEST_F(SpawnedProgramsTest, ATalkativeProgramRunsToItsEndAndOnlyItsStartIsKept) {
  // This is about 1.3 MB of output, far more than a pipe holds by default, so seq can exit with 0
  // only if its output is read on after the five lines that are kept.
  ASSERT_TRUE(RunToTheEnd({"seq", "200000"}).started);
  EXPECT_THAT(log_.lines,
              ElementsAre("command started: seq 200000", "command ended: seq: exit status 0",
                          "command output: 1", "command output: 2", "command output: 3",
                          "command output: 4", "command output: 5"));
}

TEST_F(SpawnedProgramsTest, TheProgramInheritsNoDescriptorOfOurs) {
  const std::string path = TempPath("held");
  // Such a descriptor survives exec under the same number unless the starter closes it.
  const int held = open(path.c_str(), O_CREAT | O_WRONLY, 0600);  // without O_CLOEXEC
  ASSERT_GE(held, 0);
  const std::string check =
      "-c \"test -e /proc/self/fd/" + std::to_string(held) + " && echo inherited || echo closed\"";
  ASSERT_TRUE(RunToTheEnd({"/bin/sh", check}).started);
  close(held);
  unlink(path.c_str());
  EXPECT_THAT(log_.lines, ::testing::Contains("command output: closed"));
}

TEST_F(SpawnedProgramsTest, AFileTheSystemCannotExecuteIsRefusedWithItsReason) {
  const std::string path = TempPath("not-a-program");
  // The temporary stream closes the file at the end of this statement; executing a file still open
  // for writing would fail with "Text file busy" instead.
  std::ofstream(path) << "neither ELF nor a #! line\n";
  // The execute permission makes the file pass as a program, so the refusal comes from the attempt
  // to execute it.
  chmod(path.c_str(), 0700);
  const CommandRequest::Outcome outcome = RunToTheEnd({path, ""});
  unlink(path.c_str());
  EXPECT_FALSE(outcome.started);
  EXPECT_EQ(outcome.reason, path + ": Exec format error");
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(SpawnedProgramsTest, OnlyExecutableRegularFilesAreFound) {
  const std::string dir = TempPath("bin");
  mkdir(dir.c_str(), 0700);
  const std::string tool = dir + "/tool";
  const std::string plain = dir + "/plain";
  std::ofstream(tool) << "#!/bin/sh\n";
  std::ofstream(plain) << "text\n";
  chmod(tool.c_str(), 0700);
  chmod(plain.c_str(), 0600);
  // Two empty entries and a missing directory come first, and the search has to get past them to
  // reach the tool.
  const std::string search = "::/no/such/dir:" + dir;
  const struct {
    std::string program;
    std::optional<std::string> found;
  } rows[] = {
      {tool, tool},        {"tool", tool},        {plain, std::nullopt}, {"plain", std::nullopt},
      {dir, std::nullopt}, {"bin", std::nullopt}, {"", std::nullopt},    {"missing", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.program);
    EXPECT_EQ(FindExecutable(row.program, search.c_str()), row.found);
  }
  EXPECT_EQ(FindExecutable("tool", nullptr), std::nullopt);
  // rmdir removes only an empty directory, so the files go first.
  unlink(tool.c_str());
  unlink(plain.c_str());
  rmdir(dir.c_str());
}

}  // namespace
}  // namespace kestrune

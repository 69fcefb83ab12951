#include "linux/services/process_exit_watch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/linux/power/dbus_mocks.h"

extern char** environ;

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// A child that sleeps until it is killed; it is collected only when this
// object goes, so in between it is a zombie.
class Sleeper {
 public:
  explicit Sleeper(const std::string& program = "sleep") {
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("60"), nullptr};
    if (::posix_spawnp(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = -1;
  }
  ~Sleeper() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }
  void Kill() { ::kill(pid_, SIGKILL); }

 private:
  pid_t pid_ = -1;
};

int NoPidfds(pid_t) {
  errno = ENOSYS;
  return -1;
}

struct ExitEvents {
  const char* name;
  ProcessExitWatch::PidfdOpener open_pidfd;
};
void PrintTo(const ExitEvents& events, std::ostream* out) {
  *out << events.name;
}

class ProcessExitWatchTest : public ::testing::TestWithParam<ExitEvents> {
 protected:
  ProcessExitWatch watch_{ProcessTable(), GetParam().open_pidfd};
};

TEST_P(ProcessExitWatchTest, TellsOnceWhenAChildEndsThoughItIsLeftAZombie) {
  Sleeper child;
  ASSERT_GT(child.Pid(), 0);
  int calls = 0;
  auto wait = watch_.WaitForProcess(child.Pid(), [&calls] { ++calls; });
  ASSERT_TRUE(wait);
  Settle(100);
  EXPECT_EQ(calls, 0);
  child.Kill();
  EXPECT_TRUE(WaitUntil([&calls] { return calls > 0; }));
  Settle(1200);
  EXPECT_EQ(calls, 1);
}

TEST_P(ProcessExitWatchTest, NoWaitForAProcessThatIsNotRunning) {
  Sleeper zombie;
  zombie.Kill();
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(zombie.Pid()), &info, WEXITED | WNOWAIT), 0);
  for (const std::int64_t process_id : std::initializer_list<std::int64_t>{
           0, -5, std::int64_t{1} << 40, static_cast<std::int64_t>(zombie.Pid())}) {
    EXPECT_FALSE(watch_.WaitForProcess(process_id, [] { ADD_FAILURE(); })) << process_id;
  }
  EXPECT_FALSE(watch_.WaitForProgram("no-such-program-here", [] { ADD_FAILURE(); }));
}

TEST_P(ProcessExitWatchTest, AWaitGoneBeforeTheEndCallsNothing) {
  Sleeper child;
  auto wait = watch_.WaitForProcess(child.Pid(), [] { ADD_FAILURE(); });
  ASSERT_TRUE(wait);
  wait.reset();
  child.Kill();
  Settle(1200);
}

// Sleepers under a name of this test's own, started through a link: the
// name is the link's, the executable is sleep's.
class ProgramNameTest : public ProcessExitWatchTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kestrune-names-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    name_ = "kestrune-nap-" + std::to_string(::getpid());
    fs::create_symlink("/bin/sleep", dir_ / name_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Program() const { return (dir_ / name_).string(); }

  fs::path dir_;
  std::string name_;
};

TEST_P(ProgramNameTest, EndsOnceNoProcessOfTheNameIsLeftCountingOnesStartedMeanwhile) {
  auto first = std::make_unique<Sleeper>(Program());
  auto second = std::make_unique<Sleeper>(Program());
  Sleeper other;  // sleep under its own name
  ASSERT_TRUE(WaitUntil([&] { return ProcessTable().Named(name_).size() == 2; }));
  bool ended = false;
  auto wait = watch_.WaitForProgram(name_, [&ended] { ended = true; });
  ASSERT_TRUE(wait);

  auto late = std::make_unique<Sleeper>(Program());
  first->Kill();
  second->Kill();
  // Both that were found have ended: the next look finds the late one.
  Settle(2500);
  EXPECT_FALSE(ended);
  late->Kill();
  EXPECT_TRUE(WaitUntil([&ended] { return ended; }));
}

INSTANTIATE_TEST_SUITE_P(ExitEvents, ProcessExitWatchTest,
                         ::testing::Values(ExitEvents{"Pidfd", &ProcessExitWatch::OpenPidfd},
                                           ExitEvents{"OnceASecond", &NoPidfds}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(ExitEvents, ProgramNameTest,
                         ::testing::Values(ExitEvents{"Pidfd", &ProcessExitWatch::OpenPidfd},
                                           ExitEvents{"OnceASecond", &NoPidfds}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrune

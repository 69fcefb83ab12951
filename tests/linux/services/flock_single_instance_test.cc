/*
 * Checks that one guard per login session can be claimed at a time, and that the claim ends with
 * its owner, even a killed one. Forked children play the other program, and each test works in a
 * directory of its own.
 */
#include "linux/services/flock_single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/linux/services/test_dir.h"

namespace kestrune {
namespace {

// Runs `body` in a child process and waits until it has claimed the guard
// (it writes one byte to a pipe); the child then stays until killed.
pid_t ChildHoldingGuard(const std::string& dir, const std::string& session) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  // The child leaves by _exit, so it neither runs the parent's exit handlers nor flushes copied
  // output buffers.
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    FlockSingleInstance guard(dir, "NivoKestrune", session);
    const char claimed = guard.Claim() ? 'y' : 'n';
    if (write(ready[1], &claimed, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // With the parent's write end closed, read returns 0 if the child dies early instead of blocking
  // forever.
  close(ready[1]);
  char claimed = 0;
  EXPECT_EQ(read(ready[0], &claimed, 1), 1);
  EXPECT_EQ(claimed, 'y');
  close(ready[0]);
  return child;
}

void Kill(pid_t child) {
  kill(child, SIGKILL);
  // Waiting matters beyond reaping: once it returns, the kernel has closed the child's files, so
  // the next claim cannot race with its exit.
  waitpid(child, nullptr, 0);
}

TEST(FlockSingleInstanceTest, SecondInstanceOfTheSameSessionIsRefused) {
  TestDir dir;
  const pid_t first = ChildHoldingGuard(dir.path(), "3");
  FlockSingleInstance second(dir.path(), "NivoKestrune", "3");
  EXPECT_FALSE(second.Claim());
  // Another login session of the same user runs its own instance.
  FlockSingleInstance other_session(dir.path(), "NivoKestrune", "4");
  EXPECT_TRUE(other_session.Claim());
  Kill(first);
}

TEST(FlockSingleInstanceTest, AKilledInstanceLeavesNoGuardBehind) {
  TestDir dir;
  Kill(ChildHoldingGuard(dir.path(), "3"));
  FlockSingleInstance next(dir.path(), "NivoKestrune", "3");
  EXPECT_TRUE(next.Claim());
}

TEST(FlockSingleInstanceTest, TheGuardIsHeldUntilItsOwnerGoes) {
  TestDir dir;
  {
    FlockSingleInstance first(dir.path(), "NivoKestrune", "3");
    ASSERT_TRUE(first.Claim());
    EXPECT_TRUE(first.Claim()) << "claiming again in the same process";
    // A second guard object conflicts even inside one process; only the holder itself may claim
    // again.
    FlockSingleInstance second(dir.path(), "NivoKestrune", "3");
    EXPECT_FALSE(second.Claim());
  }
  FlockSingleInstance after(dir.path(), "NivoKestrune", "3");
  EXPECT_TRUE(after.Claim());
}

TEST(FlockSingleInstanceTest, AGuardThatCannotBeCreatedLetsTheStartGoOn) {
  TestDir dir;
  FlockSingleInstance guard(dir / "missing/directory", "NivoKestrune", "3");
  EXPECT_TRUE(guard.Claim());
}

TEST(FlockSingleInstanceTest, ASessionIdCannotLeaveTheLockDirectory) {
  TestDir dir;
  FlockSingleInstance guard(dir.path(), "NivoKestrune", "../../etc/x");
  // The last slash must be the one right after the directory: for "/tmp/a", of length 6, at index
  // 6. A slash kept from the session id would lie further right.
  EXPECT_EQ(guard.LockPath().rfind('/'), dir.path().size());
}

// Sets a variable, or removes it when value is null, and puts the earlier state back on
// destruction. The old text is copied because setenv may invalidate what getenv returned.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(FlockSingleInstanceTest, LivesInTheRuntimeDirectoryNamedBySession) {
  TestDir dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", dir.path().c_str());
  ScopedEnv session("XDG_SESSION_ID", "c12");
  EXPECT_EQ(FlockSingleInstance::ForCurrentSession("NivoKestrune")->LockPath(),
            dir / "NivoKestrune-c12.lock");
}

TEST(FlockSingleInstanceTest, WithoutRuntimeDirectoryUsesAPerUserFileInTemp) {
  TestDir dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv session("XDG_SESSION_ID", nullptr);
  ScopedEnv temp("TMPDIR", dir.path().c_str());
  const std::string uid = std::to_string(getuid());
  // For uid 1000 this is NivoKestrune-1000-uid1000.lock; the "uid1000" part takes the place of the
  // missing session id.
  EXPECT_EQ(FlockSingleInstance::ForCurrentSession("NivoKestrune")->LockPath(),
            dir / ("NivoKestrune-" + uid + "-uid" + uid + ".lock"));
}

}  // namespace
}  // namespace kestrune

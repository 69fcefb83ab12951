#include "linux/services/flock_single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/linux/services/test_dir.h"

namespace kestrune {
namespace {

using Claim = FlockSingleInstance::Claim;
using Places = std::vector<FlockSingleInstance::Place>;

constexpr uid_t kOtherUser = 65534;  // nobody

// Runs a guard on `places` in a child process and waits until it has tried
// to claim it (it writes the outcome to a pipe); the child then stays until
// killed, holding what it claimed.
pid_t ChildHoldingGuard(const Places& places, const std::string& session,
                        Claim expected = Claim::kClaimed) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    FlockSingleInstance guard(places, "NivoKestrune", session);
    const char claimed = static_cast<char>(guard.TryClaim());
    if (write(ready[1], &claimed, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char claimed = -1;
  EXPECT_EQ(read(ready[0], &claimed, 1), 1);
  EXPECT_EQ(static_cast<Claim>(claimed), expected);
  close(ready[0]);
  return child;
}

void Kill(pid_t child) {
  kill(child, SIGKILL);
  // Waiting matters beyond reaping: once it returns, the kernel has closed the child's files, so
  // the next claim cannot race with its exit.
  waitpid(child, nullptr, 0);
}

Places In(const std::string& directory) {
  return {{directory, false}};
}

TEST(FlockSingleInstanceTest, SecondInstanceOfTheSameSessionIsRefused) {
  TestDir dir;
  const pid_t first = ChildHoldingGuard(In(dir.path()), "3");
  FlockSingleInstance second(In(dir.path()), "NivoKestrune", "3");
  EXPECT_EQ(second.TryClaim(), Claim::kHeldElsewhere);
  // Another login session of the same user runs its own instance.
  FlockSingleInstance other_session(In(dir.path()), "NivoKestrune", "4");
  EXPECT_EQ(other_session.TryClaim(), Claim::kClaimed);
  Kill(first);
}

TEST(FlockSingleInstanceTest, AKilledInstanceLeavesNoGuardBehind) {
  TestDir dir;
  Kill(ChildHoldingGuard(In(dir.path()), "3"));
  FlockSingleInstance next(In(dir.path()), "NivoKestrune", "3");
  EXPECT_EQ(next.TryClaim(), Claim::kClaimed);
}

TEST(FlockSingleInstanceTest, TheGuardIsHeldUntilItsOwnerGoes) {
  TestDir dir;
  {
    FlockSingleInstance first(In(dir.path()), "NivoKestrune", "3");
    ASSERT_EQ(first.TryClaim(), Claim::kClaimed);
    EXPECT_EQ(first.TryClaim(), Claim::kClaimed) << "claiming again in the same process";
    FlockSingleInstance second(In(dir.path()), "NivoKestrune", "3");
    EXPECT_EQ(second.TryClaim(), Claim::kHeldElsewhere);
  }
  FlockSingleInstance after(In(dir.path()), "NivoKestrune", "3");
  EXPECT_EQ(after.TryClaim(), Claim::kClaimed);
}

TEST(FlockSingleInstanceTest, ASessionIdCannotLeaveTheLockDirectory) {
  TestDir dir;
  FlockSingleInstance guard(In(dir.path()), "NivoKestrune", "../../etc/x");
  EXPECT_EQ(guard.LockPath().rfind('/'), dir.path().size());
}

// A first place that cannot hold the lock file, as a runtime directory that
// is missing, not writable, full or someone else's; made by `make` in `dir`.
struct UnusablePlace {
  const char* what;
  std::function<bool(const std::string& dir)> make;  // false: cannot be set up here
};

bool Chown(const std::string& path, uid_t owner) {
  return lchown(path.c_str(), owner, owner) == 0;
}

const UnusablePlace kUnusablePlaces[] = {
    {"missing", [](const std::string&) { return true; }},
    {"a file", [](const std::string& dir) { return std::ofstream(dir).is_open(); }},
    {"read-only",
     [](const std::string& dir) {
       // An administrator writes anyway: then there is nothing to show.
       return mkdir(dir.c_str(), 0500) == 0 && access(dir.c_str(), W_OK) != 0;
     }},
    {"writable by others",
     [](const std::string& dir) {
       return mkdir(dir.c_str(), 0700) == 0 && chmod(dir.c_str(), 0777) == 0;
     }},
    {"another user's",
     [](const std::string& dir) {
       return mkdir(dir.c_str(), 0700) == 0 && Chown(dir, kOtherUser);
     }},
    {"holding another user's lock file",
     [](const std::string& dir) {
       const std::string file = dir + "/NivoKestrune-3.lock";
       return mkdir(dir.c_str(), 0700) == 0 && std::ofstream(file).is_open() &&
              Chown(file, kOtherUser);
     }},
};

// Two starts whose usual place cannot hold the lock still make one instance:
// both fall back to the same private directory.
TEST(FlockSingleInstanceTest, AnUnusablePlaceFallsBackAndStillKeepsTheSecondStartOut) {
  for (const UnusablePlace& bad : kUnusablePlaces) {
    SCOPED_TRACE(bad.what);
    TestDir dir;
    if (!bad.make(dir / "runtime")) {
      std::printf("  (not shown here: %s)\n", bad.what);
      continue;
    }
    const Places places = {{dir / "runtime", false}, {dir / "own", true}};
    const pid_t first = ChildHoldingGuard(places, "3");
    FlockSingleInstance second(places, "NivoKestrune", "3");
    EXPECT_EQ(second.TryClaim(), Claim::kHeldElsewhere);
    Kill(first);
    struct stat own {};
    ASSERT_EQ(lstat((dir / "own").c_str(), &own), 0);
    EXPECT_EQ(own.st_mode & 0777, 0700u) << "the fallback is private";
  }
}

// Places that no one else may have prepared: a directory of the program's
// own made by another user, or a link, is refused; with no other place the
// claim says so instead of letting the start go on.
TEST(FlockSingleInstanceTest, APlantedDirectoryIsRefused) {
  const UnusablePlace planted[] = {
      {"another user's directory",
       [](const std::string& dir) {
         return mkdir(dir.c_str(), 0700) == 0 && Chown(dir, kOtherUser);
       }},
      {"an open directory",
       [](const std::string& dir) {
         return mkdir(dir.c_str(), 0777) == 0 && chmod(dir.c_str(), 0777) == 0;
       }},
      {"a link to a directory of this user's",
       [](const std::string& dir) {
         return mkdir((dir + "-target").c_str(), 0700) == 0 &&
                symlink((dir + "-target").c_str(), dir.c_str()) == 0;
       }},
  };
  for (const UnusablePlace& p : planted) {
    SCOPED_TRACE(p.what);
    TestDir dir;
    if (!p.make(dir / "own")) {
      std::printf("  (not shown here: %s)\n", p.what);
      continue;
    }
    FlockSingleInstance guard({{dir / "own", true}}, "NivoKestrune", "3");
    EXPECT_EQ(guard.TryClaim(), Claim::kNoPlace);
    EXPECT_NE(guard.Problems().find(dir / "own"), std::string::npos) << guard.Problems();
    EXPECT_FALSE(std::filesystem::exists(dir / "own/NivoKestrune-3.lock"));
  }
}

// An instance that took the fallback (its runtime directory failed then) is
// seen by a later start that finds the runtime directory usable again.
TEST(FlockSingleInstanceTest, AnInstanceInTheFallbackIsSeenFromTheUsualPlace) {
  TestDir dir;
  const pid_t first = ChildHoldingGuard({{dir / "runtime", false}, {dir / "own", true}}, "3");
  ASSERT_EQ(mkdir((dir / "runtime").c_str(), 0700), 0);
  FlockSingleInstance second({{dir / "runtime", false}, {dir / "own", true}}, "NivoKestrune", "3");
  EXPECT_EQ(second.TryClaim(), Claim::kHeldElsewhere);
  Kill(first);
  FlockSingleInstance third({{dir / "runtime", false}, {dir / "own", true}}, "NivoKestrune", "3");
  EXPECT_EQ(third.TryClaim(), Claim::kClaimed);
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

TEST(FlockSingleInstanceTest, WithoutRuntimeDirectoryUsesAPrivateDirectoryInTemp) {
  TestDir dir;
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv session("XDG_SESSION_ID", nullptr);
  ScopedEnv temp("TMPDIR", dir.path().c_str());
  const std::string uid = std::to_string(getuid());
  // The name the lock file once had there, made first by someone else.
  const std::string old_name = dir / ("NivoKestrune-" + uid + "-uid" + uid + ".lock");
  std::ofstream(old_name).put('x');
  chmod(old_name.c_str(), 0444);

  auto guard = FlockSingleInstance::ForCurrentSession("NivoKestrune");
  EXPECT_EQ(guard->LockPath(), dir / ("NivoKestrune-" + uid + "/NivoKestrune-uid" + uid + ".lock"));
  EXPECT_EQ(guard->TryClaim(), Claim::kClaimed);
  EXPECT_TRUE(std::filesystem::exists(guard->LockPath()));
  auto second = FlockSingleInstance::ForCurrentSession("NivoKestrune");
  EXPECT_EQ(second->TryClaim(), Claim::kHeldElsewhere);
}

}  // namespace
}  // namespace kestrune

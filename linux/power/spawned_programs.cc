#include "linux/power/spawned_programs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace kestrune {

// What the reading threads share with the starter: whether anyone is still
// there to take a program's end.
struct SpawnedPrograms::Shared {
  std::mutex mutex;
  Post post;
};

namespace {

// Closes the descriptors it holds, whatever way the start goes.
struct Pipe {
  int read = -1;
  int write = -1;
  ~Pipe() {
    if (read >= 0) close(read);
    if (write >= 0) close(write);
  }
};

struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

// Reads to the end of the pipe, keeping the first bytes only: a program that
// goes on writing must not block on a full pipe.
std::string ReadOutput(int fd) {
  std::string kept;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    const std::size_t room = kProgramOutputKept - kept.size();
    kept.append(buffer, std::min(room, static_cast<std::size_t>(got)));
  }
  close(fd);
  return kept;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

SpawnedPrograms::SpawnedPrograms(Post post) : shared_(std::make_shared<Shared>()) {
  shared_->post = std::move(post);
}

SpawnedPrograms::~SpawnedPrograms() {
  const std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->post = nullptr;
}

std::optional<std::string> SpawnedPrograms::Start(const std::string& path,
                                                  const std::vector<std::string>& arguments,
                                                  Ended ended) {
  Pipe pipe;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
  pipe.read = ends[0];
  pipe.write = ends[1];

  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, pipe.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, pipe.write, STDERR_FILENO);
  // Whatever this program holds open without close-on-exec stays its own.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &all);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> words;
  words.reserve(arguments.size() + 1);
  words.push_back(path);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  // posix_spawn reports a program that cannot be executed (glibc uses
  // clone and a pipe of its own for that), so the reason is the system's.
  const int error =
      posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (error != 0) return std::string(std::strerror(error));
  close(pipe.write);
  pipe.write = -1;
  const int output = pipe.read;
  pipe.read = -1;

  std::thread([shared = shared_, pid, output, ended = std::move(ended)]() mutable {
    std::string text = ReadOutput(output);
    const int status = WaitFor(pid);
    ProgramEnd end{status < 0 ? std::string("its end could not be learnt") : WaitStatusText(status),
                   std::move(text)};
    const std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->post) {
      shared->post([ended = std::move(ended), end = std::move(end)] { ended(end); });
    }
  }).detach();
  return std::nullopt;
}

std::optional<std::string> FindExecutable(const std::string& program, const char* search_path) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    if (IsExecutableFile(program)) return program;
    return std::nullopt;
  }
  if (search_path == nullptr) return std::nullopt;
  const std::string directories = search_path;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = directories.find(':', start);
    const std::string directory =
        directories.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // An empty entry is the working directory, which a program started at
    // logon cannot count on: it is skipped.
    if (!directory.empty()) {
      const std::string candidate = directory + "/" + program;
      if (IsExecutableFile(candidate)) return candidate;
    }
    if (colon == std::string::npos) return std::nullopt;
    start = colon + 1;
  }
}

std::optional<std::string> FindExecutableOnPath(const std::string& program) {
  return FindExecutable(program, std::getenv("PATH"));
}

std::string WaitStatusText(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const char* name = sigabbrev_np(signal);
    return "killed by signal " + std::to_string(signal) +
           (name ? std::string(" (SIG") + name + ")" : std::string());
  }
  return "ended with status " + std::to_string(status);
}

}  // namespace kestrune

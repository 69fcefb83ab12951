// The POSIX file store against what a settings path may hold besides a file.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/settings/file_store.h"
#include "tests/reliability/posix/program_on_disk.h"

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process and returns what it returned, or nullopt when
// it had not finished within `seconds`: it blocked. The child is then killed.
std::optional<std::string> ResultWithin(int seconds, const std::function<std::string()>& body) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return std::nullopt;
  const pid_t child = ::fork();
  // The child reports only through the pipe and leaves by _exit, so it runs none of the parent's
  // remaining tests or exit handlers.
  if (child == 0) {
    ::close(pipe_fds[0]);
    // The newline marks a complete result, so an empty one still differs from a child that died
    // before writing.
    const std::string result = body() + "\n";
    const ssize_t written = ::write(pipe_fds[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(pipe_fds[1]);
  std::string result;
  pollfd readable{pipe_fds[0], POLLIN, 0};
  while (result.empty() || result.back() != '\n') {
    // 0 means the time is up and a negative value an error; both end the wait with the result
    // unfinished.
    if (::poll(&readable, 1, seconds * 1000) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
    // The parent has closed its own write end above, so a child that exits without writing ends
    // the pipe here and is not waited for until the timeout.
    if (n <= 0) break;
    result.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  const bool finished = !result.empty() && result.back() == '\n';
  if (!finished) ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  if (!finished) return std::nullopt;
  result.pop_back();
  return result;
}

class NotAFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kestrune-not-a-file-XXXXXX";
    // mkdtemp writes the chosen name over the X's, which is why pattern is a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = (dir_ / kSettingsFileName).string();
  }
  void TearDown() override {
    if (socket_ >= 0) ::close(socket_);
    // remove_all deletes a link itself and not its target, so the case that links to /dev/null
    // leaves the device alone.
    fs::remove_all(dir_);
  }

  void MakeFifo(const fs::path& where) { ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0); }
  void MakeSocket(const fs::path& where) {
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly shorter, since strcpy also writes the terminating zero into the fixed-size
    // sun_path.
    ASSERT_LT(where.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, where.c_str());
    ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }

  // The type of what stands at `path`, through a link.
  static mode_t TypeAt(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
  }
  int EntriesInDirectory() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  std::string path_;
  int socket_ = -1;
};

TEST_F(NotAFileTest, IsNeitherWaitedOnNorReadNorReplaced) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a FIFO", [this] { MakeFifo(path_); }},
      {"a link to a FIFO",
       [this] {
         MakeFifo(dir_ / "fifo");
         fs::create_symlink(dir_ / "fifo", path_);
       }},
      {"a socket", [this] { MakeSocket(path_); }},
      {"a link to a character device", [this] { fs::create_symlink("/dev/null", path_); }},
      {"a directory", [this] { fs::create_directory(path_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gtest made a directory for the test as a whole; each case swaps it for a fresh one, so
    // nothing from the case before is counted.
    TearDown();
    SetUp();
    c.make();
    const mode_t type = TypeAt(path_);
    const int entries = EntriesInDirectory();
    const std::string path = path_;
    // Opening a FIFO for reading can block until a writer comes, so both store calls run in the
    // child, where a hang costs 10 seconds and not the whole run.
    const std::optional<std::string> outcome = ResultWithin(10, [path] {
      FileStore& store = SystemFileStore();
      const bool read = store.Read(path).has_value();
      const bool replaced = store.ReplaceAtomically(path, "[CB]\nWarn=1\n");
      return std::string(read ? "read" : "no file") + ", " + (replaced ? "replaced" : "refused");
    });
    ASSERT_TRUE(outcome.has_value()) << "the store blocked";
    EXPECT_EQ(*outcome, "no file, refused");
    EXPECT_EQ(TypeAt(path_), type) << "what stood there stays";
    // Compared with the count taken before, as the link to a FIFO starts with two entries and the
    // other cases with one.
    EXPECT_EQ(EntriesInDirectory(), entries) << "no temporary is left";
  }
}

// The whole program, whose first read of the settings file is its language:
// with a FIFO there it starts as without a file, and each change shows the
// usual write error.
TEST_F(NotAFileTest, TheProgramStartsOnAFifoAndRefusesToSaveIntoIt) {
  MakeFifo(path_);
  const std::string dir = dir_.string();
  // The program lives and ends in the child; only the text built from its boxes and its window
  // state comes back.
  const std::optional<std::string> outcome = ResultWithin(10, [dir] {
    ProgramOnDisk program(dir);
    program.Start();
    std::string boxes = "start: " + program.LastBox();
    program.form->Dispatch([&] { program.form->warn_box.UserToggle(); });
    boxes += "; change: " + program.LastBox();
    return boxes + (program.form->window.Visible() ? "; shown" : "; not shown");
  });
  ASSERT_TRUE(outcome.has_value()) << "the program blocked";
  // Nothing stands after "start: " because the FIFO alone raises no box; the error comes with the
  // change, and the window is shown all the same.
  EXPECT_EQ(*outcome, "start: ; change: error: Unable to write to " + path_ + ".; shown");
  EXPECT_EQ(TypeAt(path_), static_cast<mode_t>(S_IFIFO));
}

}  // namespace
}  // namespace kestrune

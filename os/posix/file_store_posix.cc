#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "core/settings/file_store.h"
#include "os/posix/stale_temporaries.h"

namespace kestrune {
namespace {

class PosixFileStore : public FileStore {
 public:
  std::optional<std::string> Read(const std::string& path) override;
  bool ReplaceAtomically(const std::string& path, const std::string& contents) override;
  void RemoveStaleTemporaries(const std::string& path) override;
};

bool WriteAll(int fd, const std::string& contents) {
  std::size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A settings file linked from elsewhere is replaced where it really lives, so
// the link survives.
std::string ResolveLink(const std::string& path) {
  struct stat link_info {};
  if (::lstat(path.c_str(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Opens a new file "<target>.XXXXXX" next to the target, like mkstemp, but with
// the mode given so that a new settings file gets the user's umask.
int CreateTemporary(const std::string& target, mode_t mode, std::string& temp_path) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kChars) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = target + ".";
    for (int i = 0; i < 6; ++i) temp_path += kChars[pick(random)];
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<std::string> PosixFileStore::Read(const std::string& path) {
  // Whatever stands at the path, the open must not wait: a FIFO would block
  // it until a writer comes, and a terminal could become ours. Only a regular
  // file is read; anything else reads as no file, and a save then fails.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string contents;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return contents;
}

bool PosixFileStore::ReplaceAtomically(const std::string& path, const std::string& contents) {
  const std::string target = ResolveLink(path);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode)) return false;
    // Renaming over the file needs only a writable directory, and root may
    // write anything; a file without write permission must still refuse, as a
    // read-only file does on Windows.
    const mode_t write_bits = S_IWUSR | S_IWGRP | S_IWOTH;
    if ((existing.st_mode & write_bits) == 0 || ::access(target.c_str(), W_OK) != 0) return false;
  }

  std::string temp_path;
  const int fd = CreateTemporary(target, exists ? S_IRUSR | S_IWUSR : 0666, temp_path);
  if (fd < 0) return false;
  bool ok = true;
  if (exists) {
    ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    // Keeps the owner when root edits a user's file; an ordinary user cannot
    // give a file away, and the file is still theirs then.
    if (ok && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
      (void)!::fchown(fd, existing.st_uid, existing.st_gid);
    }
  }
  ok = ok && WriteAll(fd, contents) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp_path.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp_path.c_str());
    return false;
  }
  SyncDirectory(DirectoryOf(target));
  return true;
}

// The temporaries lie next to the file a link leads to, where it is replaced.
void PosixFileStore::RemoveStaleTemporaries(const std::string& path) {
  kestrune::RemoveStaleTemporaries(ResolveLink(path));
}

}  // namespace

FileStore& SystemFileStore() {
  static PosixFileStore store;
  return store;
}

}  // namespace kestrune

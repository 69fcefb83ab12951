/*
 * Detects a second instance in the same session by taking an exclusive lock on a file without
 * waiting. ForCurrentSession picks the directory and the session part, the constructor joins them
 * into the path, and Claim opens and locks the file. The lock lives as long as the descriptor kept
 * in fd_, which the destructor closes.
 */
#include "linux/services/flock_single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kestrune {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A session id goes into a file name: keep it to harmless characters.
std::string FileNamePart(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       c == '-' || c == '_' || c == '.';
    out += plain ? c : '_';
  }
  return out;
}

}  // namespace

FlockSingleInstance::FlockSingleInstance(std::string directory, std::string name,
                                         std::string session)
    : lock_path_(std::move(directory) + "/" + FileNamePart(name) + "-" + FileNamePart(session) +
                 ".lock") {}

FlockSingleInstance::~FlockSingleInstance() {
  if (fd_ >= 0) close(fd_);
}

std::unique_ptr<FlockSingleInstance> FlockSingleInstance::ForCurrentSession(
    const std::string& name) {
  const std::string uid = std::to_string(getuid());
  std::string session = Env("XDG_SESSION_ID");
  if (session.empty()) session = "uid" + uid;

  std::string runtime_dir = Env("XDG_RUNTIME_DIR");
  if (IsDirectory(runtime_dir)) {
    return std::make_unique<FlockSingleInstance>(runtime_dir, name, session);
  }

  // The temporary directory is shared by all users: the uid in the name keeps
  // one user's guard from blocking another's.
  std::string temp_dir = Env("TMPDIR");
  if (!IsDirectory(temp_dir)) temp_dir = "/tmp";
  // With name "app", uid 1000 and session "2" the file is app-1000-2.lock.
  return std::make_unique<FlockSingleInstance>(temp_dir, name + "-" + uid, session);
}

bool FlockSingleInstance::Claim() {
  // Opening the file again would conflict with our own lock, since flock ties it to the open file,
  // and report another holder.
  if (fd_ >= 0) return true;
  // O_CLOEXEC keeps programs started from this one from inheriting the descriptor and holding the
  // lock after this process has ended.
  const int fd = open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which may overwrite it.
    const bool held_elsewhere = errno == EWOULDBLOCK;
    close(fd);
    return !held_elsewhere;
  }
  fd_ = fd;
  return true;
}

}  // namespace kestrune

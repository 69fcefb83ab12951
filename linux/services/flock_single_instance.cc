#include "linux/services/flock_single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// Empty when `directory` may hold the lock file: a directory of this user's
// that no one else can write to, so no one else can put a file there or take
// ours away. A directory the program makes itself must not be a link either:
// another user could have put one there first.
std::string PrivateDirectoryProblem(const std::string& directory, bool own) {
  struct stat info {};
  const int status = own ? lstat(directory.c_str(), &info) : stat(directory.c_str(), &info);
  if (status != 0) return directory + ": " + std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return directory + ": not a directory";
  if (info.st_uid != geteuid()) return directory + ": owned by another user";
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return directory + ": others may write to it";
  if (own && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) return directory + ": not private";
  return "";
}

}  // namespace

FlockSingleInstance::FlockSingleInstance(std::vector<Place> places, const std::string& name,
                                         const std::string& session)
    : places_(std::move(places)),
      file_name_(FileNamePart(name) + "-" + FileNamePart(session) + ".lock") {}

FlockSingleInstance::~FlockSingleInstance() {
  for (int fd : fds_) close(fd);
}

std::unique_ptr<FlockSingleInstance> FlockSingleInstance::ForCurrentSession(
    const std::string& name) {
  const std::string uid = std::to_string(getuid());
  std::string session = Env("XDG_SESSION_ID");
  if (session.empty()) session = "uid" + uid;

  std::vector<Place> places;
  const std::string runtime_dir = Env("XDG_RUNTIME_DIR");
  if (!runtime_dir.empty()) places.push_back({runtime_dir, false});
  // The temporary directory is shared by all users: the lock goes into a
  // directory of this user's own there, never a file anyone could make first.
  std::string temp_dir = Env("TMPDIR");
  if (!IsDirectory(temp_dir)) temp_dir = "/tmp";
  places.push_back({temp_dir + "/" + FileNamePart(name) + "-" + uid, true});
  return std::make_unique<FlockSingleInstance>(std::move(places), name, session);
}

std::string FlockSingleInstance::LockPath() const {
  return places_.empty() ? file_name_ : places_.front().directory + "/" + file_name_;
}

FlockSingleInstance::Claim FlockSingleInstance::TryClaim() {
  if (!fds_.empty()) return Claim::kClaimed;
  problems_.clear();
  const auto note = [this](const std::string& problem) {
    problems_ += (problems_.empty() ? "" : "; ") + problem;
  };
  for (const Place& place : places_) {
    // Until a lock is held a place is made ready and its file created; after
    // that, a place only counts when an earlier instance left its file there.
    const bool first = fds_.empty();
    if (first && place.create && mkdir(place.directory.c_str(), 0700) != 0 && errno != EEXIST) {
      note(place.directory + ": " + std::strerror(errno));
      continue;
    }
    if (const std::string problem = PrivateDirectoryProblem(place.directory, place.create);
        !problem.empty()) {
      if (first) note(problem);
      continue;
    }
    const std::string path = place.directory + "/" + file_name_;
    const int fd =
        open(path.c_str(),
             O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | (first ? O_CREAT : 0), 0600);
    if (fd < 0) {
      if (first) note(path + ": " + std::strerror(errno));
      continue;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
      close(fd);
      note(path + ": not a file of this user's");
      continue;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held_elsewhere = errno == EWOULDBLOCK;
      if (!held_elsewhere) note(path + ": " + std::strerror(errno));
      close(fd);
      if (!held_elsewhere) continue;
      for (int held : fds_) close(held);
      fds_.clear();
      return Claim::kHeldElsewhere;
    }
    fds_.push_back(fd);
  }
  return fds_.empty() ? Claim::kNoPlace : Claim::kClaimed;
}

}  // namespace kestrune

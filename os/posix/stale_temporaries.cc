/*
 * Cleans up leftover temporaries by scanning the target's own directory. A file has to pass the
 * name test first, then the checks of type, owner and age, before it is unlinked; whatever fails
 * one is skipped and the scan goes on.
 */
#include "os/posix/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace kestrune {
namespace {

bool IsTemporaryName(const std::string& name, const std::string& target_name) {
  // The 7 is the dot and six characters: for "a.ini", 5 long, only names of 12 such as
  // "a.ini.Ab3xYz" go on.
  if (name.size() != target_name.size() + 7 ||
      name.compare(0, target_name.size(), target_name) != 0 || name[target_name.size()] != '.') {
    return false;
  }
  for (std::size_t i = target_name.size() + 1; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter_or_digit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letter_or_digit) return false;
  }
  return true;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& target, int min_age_seconds) {
  const std::size_t slash = target.rfind('/');
  // The slash stays on, so a target in the root directory gives "/" and not an empty path.
  const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string target_name = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return 0;
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsTemporaryName(name, target_name)) continue;
    struct stat info {};
    if (fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
    // A modification time in the future gives a negative age, so that file stays.
    if (now - info.st_mtime < min_age_seconds) continue;
    if (unlinkat(dirfd(dir), name.c_str(), 0) == 0) ++removed;
  }
  closedir(dir);
  return removed;
}

}  // namespace kestrune

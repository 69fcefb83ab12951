/*
 * Reads a file block by block until a read returns nothing more, without asking for its size
 * first.
 */
#include "os/posix/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace kestrune {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A count of 0 is the end; a read interrupted by a signal is tried again.
    if (count > 0) {
      text.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fd);
  return text;
}

}  // namespace kestrune

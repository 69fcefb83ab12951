#pragma once

#include <optional>
#include <string>

namespace kestrune {

// Whole-file access for the settings file. Paths are UTF-8; contents are the
// file's bytes as they are.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // nullopt when the file does not exist, cannot be read or is no regular
  // file (a FIFO, a device, a directory); it never waits for a writer.
  virtual std::optional<std::string> Read(const std::string& path) = 0;
  // Writes to a temporary file in the same directory and renames it over the
  // target, so a crash or a full disk leaves either the old or the new file.
  // Returns false on any failure; the old file is then untouched.
  virtual bool ReplaceAtomically(const std::string& path, const std::string& contents) = 0;
  // Removes the temporaries that replaces of `path` cut short by a crash left
  // behind, once they are old enough not to belong to a save in progress.
  virtual void RemoveStaleTemporaries(const std::string& path) { (void)path; }
};

// The platform's implementation (os/posix or os/windows).
FileStore& SystemFileStore();

}  // namespace kestrune

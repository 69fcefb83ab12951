#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/settings/file_store.h"

namespace kestrune {

// Files held in memory. With writes failing, ReplaceAtomically refuses and
// leaves the old contents, as the real store does for a read-only file.
class MemoryFileStore : public FileStore {
 public:
  std::optional<std::string> Read(const std::string& path) override {
    ++reads_;
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }

  bool ReplaceAtomically(const std::string& path, const std::string& contents) override {
    ++write_attempts_;
    if (fail_writes_) return false;
    files_[path] = contents;
    return true;
  }

  void Put(const std::string& path, const std::string& contents) { files_[path] = contents; }
  void Remove(const std::string& path) { files_.erase(path); }
  bool Exists(const std::string& path) const { return files_.count(path) != 0; }
  // The contents, or "" when the file does not exist.
  std::string Contents(const std::string& path) const {
    const auto it = files_.find(path);
    return it == files_.end() ? std::string() : it->second;
  }

  void set_fail_writes(bool fail) { fail_writes_ = fail; }
  int reads() const { return reads_; }
  // Every call of ReplaceAtomically, refused ones included.
  int write_attempts() const { return write_attempts_; }

 private:
  std::map<std::string, std::string> files_;
  bool fail_writes_ = false;
  int reads_ = 0;
  int write_attempts_ = 0;
};

}  // namespace kestrune

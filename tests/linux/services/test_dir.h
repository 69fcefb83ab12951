/*
 * Gives a test its own directory for as long as a TestDir object lives, and removes it with
 * everything inside when the object goes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kestrune {

// A fresh directory under the system's temporary directory, removed afterwards.
class TestDir {
 public:
  TestDir() {
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable
    // string.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrune-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TestDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace kestrune

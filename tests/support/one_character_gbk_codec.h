#pragma once

#include <cstddef>
#include <string>

#include "core/settings/ini_file.h"

namespace kestrune {

// Stands in for the ANSI code page of the Windows build: one Chinese character,
// "中", as its GBK bytes; every other byte passes unchanged.
class GbkForOneCharacter : public ProfileCodec {
 public:
  std::string ToFile(const std::string& utf8) const override {
    return Replace(utf8, "\xE4\xB8\xAD", "\xD6\xD0");
  }
  std::string FromFile(const std::string& bytes) const override {
    return Replace(bytes, "\xD6\xD0", "\xE4\xB8\xAD");
  }

 private:
  static std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) {
      s.replace(pos, from.size(), to);
    }
    return s;
  }
};

}  // namespace kestrune

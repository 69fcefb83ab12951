#pragma once

#include <string>

#include "core/settings/ini_file.h"

namespace kestrune {

// The settings file in the system's ANSI code page, as the private-profile
// functions of Windows keep it, so the file stays readable by them and by
// earlier versions of the program.
class AnsiProfileCodec : public ProfileCodec {
 public:
  std::string ToFile(const std::string& utf8) const override;
  std::string FromFile(const std::string& bytes) const override;
};

}  // namespace kestrune

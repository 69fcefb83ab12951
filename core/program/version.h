#pragma once

#include <string>

namespace kestrune {

inline constexpr const char* kVersionTag = "$V$";
inline constexpr const char* kVersionString = "3.2";

// Every "$V$" (letters in any case) replaced by `version`, left to right,
// without rescanning inserted text. Never raises: on any error, `text`.
std::string ReplaceVersion(const std::string& text, const std::string& version) noexcept;

}  // namespace kestrune

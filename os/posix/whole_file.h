#pragma once

#include <optional>
#include <string>

namespace kestrune {

// The whole of a small file, such as the kernel's files under /proc (whose
// size reads as 0 until they are read); none when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace kestrune

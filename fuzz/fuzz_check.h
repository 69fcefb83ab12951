#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kestrune::fuzz {

// Prints bytes so that a finding can be pasted into a regression test as a C
// string literal.
inline std::string Escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X\"\"", c);
      out += buffer;
    }
  }
  return "\"" + out + "\"";
}

// A property that failed: say which, then abort so libFuzzer saves the input.
[[noreturn]] inline void Fail(const char* property, const std::string& details) {
  std::fprintf(stderr, "\n*** property failed: %s\n%s\n", property, details.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace kestrune::fuzz

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrune::fuzz {

// The integer rule of the settings file written out a second time, plainly and
// without sharing code with the reader, so that the two can be compared:
//   - longer than two characters and beginning "0x"/"0X": hexadecimal from the
//     third character on;
//   - otherwise leading blanks, one optional sign, then either decimal digits
//     or "$", "x", "X", "0x", "0X" followed by hexadecimal digits;
//   - decimal outside the 32-bit signed range, hexadecimal wider than 32 bits,
//     an empty number or any other character: the fallback.
// Hexadecimal fills all 32 bits (0xFFFFFFFF is -1) and a sign negates that.
class ReferenceInteger {
 public:
  static std::int32_t Parse(std::string_view text, std::int32_t fallback) {
    std::optional<std::int32_t> value;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
      value = Hex(text.substr(2), false);
    } else {
      std::size_t start = 0;
      while (start < text.size() && text[start] == ' ') ++start;
      value = Signed(text.substr(start));
    }
    return value.value_or(fallback);
  }

 private:
  static std::optional<std::int32_t> Signed(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
      negative = s[0] == '-';
      s.remove_prefix(1);
    }
    if (!s.empty() && (s[0] == '$' || s[0] == 'x' || s[0] == 'X'))
      return Hex(s.substr(1), negative);
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
      return Hex(s.substr(2), negative);
    }
    return Decimal(s, negative);
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  static std::optional<std::int32_t> Hex(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
      if (HexDigit(c) < 0) return std::nullopt;
    }
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (digits.size() > 8) return std::nullopt;
    std::uint64_t bits = 0;
    for (char c : digits) bits = bits * 16 + static_cast<std::uint64_t>(HexDigit(c));
    if (negative) bits = (0x100000000ull - bits) & 0xFFFFFFFFull;
    // Two's complement by hand: values from 2^31 on are the negative ones.
    return bits >= 0x80000000ull
               ? static_cast<std::int32_t>(static_cast<std::int64_t>(bits) - 0x100000000ll)
               : static_cast<std::int32_t>(bits);
  }

  static std::optional<std::int32_t> Decimal(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
    if (digits.size() > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : digits) magnitude = magnitude * 10 + (c - '0');
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
};

}  // namespace kestrune::fuzz

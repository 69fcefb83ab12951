/*
 * Turns a settings file's bytes into text and back. DecodeProfile looks at the first two bytes: a
 * UTF-16 mark sets the byte order and the rest becomes UTF-8, while any other file passes through
 * as it is. EncodeProfile does the reverse, so it must be given the encoding that the decode
 * reported. A UTF-16 file keeps its content over the round trip only if exact stayed true.
 */
#include "core/settings/profile_encoding.h"

#include <cstdint>

namespace kestrune {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next code point of UTF-8 text; a byte that starts none reads as the
// replacement character.
char32_t NextUtf8(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong two-byte
  // forms, so none of them starts a character.
  int more = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  if (more < 0) return kReplacement;
  char32_t c = lead & (0x3F >> more);
  for (; more > 0; --more) {
    // The byte that breaks a sequence is not consumed, so it is read next on its own: E4 41 gives
    // the replacement character, then A.
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c;
}

}  // namespace

DecodedProfile DecodeProfile(const std::string& bytes) {
  DecodedProfile decoded;
  const bool little = bytes.rfind("\xFF\xFE", 0) == 0;
  const bool big = bytes.rfind("\xFE\xFF", 0) == 0;
  if (!little && !big) {
    decoded.text = bytes;
    return decoded;
  }
  decoded.encoding =
      little ? ProfileEncoding::kUtf16LittleEndian : ProfileEncoding::kUtf16BigEndian;
  const auto unit = [&](std::size_t at) -> char16_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
  };
  std::size_t i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t u = unit(i);
    // A pair takes four bytes, so i + 3 must lie inside the file before the low half is read.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      const char16_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(decoded.text, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      decoded.exact = false;
      AppendUtf8(decoded.text, kReplacement);
      continue;
    }
    AppendUtf8(decoded.text, u);
  }
  if (i < bytes.size()) decoded.exact = false;  // half a unit at the end
  return decoded;
}

std::string EncodeProfile(ProfileEncoding encoding, const std::string& text) {
  if (encoding == ProfileEncoding::kEightBit) return text;
  const bool little = encoding == ProfileEncoding::kUtf16LittleEndian;
  std::string out;
  const auto put = [&](std::uint32_t u) {
    const char high = static_cast<char>((u >> 8) & 0xFF);
    const char low = static_cast<char>(u & 0xFF);
    out += little ? low : high;
    out += little ? high : low;
  };
  put(0xFEFF);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = NextUtf8(text, i);
    if (c >= 0x10000) {
      // The reverse of the decode: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D make D83D
      // and lower ten bits 0x200 make DE00.
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

}  // namespace kestrune

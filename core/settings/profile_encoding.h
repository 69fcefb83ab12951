#pragma once

#include <string>

namespace kestrune {

// How a settings file's bytes hold its text. A file that starts with a UTF-16
// byte-order mark is read and written in UTF-16, as the Windows profile
// functions do (an editor's "Unicode" save); any other file is 8-bit text,
// UTF-8 or the ANSI code page as the profile codec says.
enum class ProfileEncoding { kEightBit, kUtf16LittleEndian, kUtf16BigEndian };

struct DecodedProfile {
  ProfileEncoding encoding = ProfileEncoding::kEightBit;
  // 8-bit: the bytes as they are. UTF-16: the text in UTF-8, without the mark.
  std::string text;
  // False when some bytes were no UTF-16 (an odd last byte, a lone
  // surrogate): written back, the file would not keep them.
  bool exact = true;
};

DecodedProfile DecodeProfile(const std::string& bytes);

// The file's bytes for `text` (UTF-8 for UTF-16 files), the mark included.
std::string EncodeProfile(ProfileEncoding encoding, const std::string& text);

}  // namespace kestrune

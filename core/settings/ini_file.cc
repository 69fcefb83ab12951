#include "core/settings/ini_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/base/error.h"
#include "core/settings/profile_encoding.h"

namespace kestrune {
namespace {

// Blanks the private-profile functions drop around names and values.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

enum class LineKind { kBlank, kSection, kKey, kOther };

// One line of the file, as offsets into the text so that a write can splice
// new bytes in without touching anything around them.
struct Line {
  std::size_t begin = 0;
  std::size_t content_end = 0;  // before "\n", "\r\n" or a lone "\r"
  std::size_t end = 0;          // after the line break, if any
  LineKind kind = LineKind::kOther;
  std::string_view name;        // section or key name, trimmed
  std::size_t value_begin = 0;  // key lines: first byte of the value
  std::size_t value_end = 0;    // key lines: after its last non-blank byte
};

Line ClassifyLine(std::string_view text, std::size_t begin, std::size_t content_end,
                  std::size_t end) {
  Line line;
  line.begin = begin;
  line.content_end = content_end;
  line.end = end;
  const std::string_view content = text.substr(begin, content_end - begin);
  const std::string_view trimmed = Trim(content);
  if (trimmed.empty()) {
    line.kind = LineKind::kBlank;
    return line;
  }
  if (trimmed.front() == ';') return line;  // a comment
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = Trim(trimmed.substr(1, close - 1));
    }
    return line;
  }
  const std::size_t equals = content.find('=');
  if (equals == std::string_view::npos) return line;
  line.kind = LineKind::kKey;
  line.name = Trim(content.substr(0, equals));
  std::size_t value_begin = begin + equals + 1;
  while (value_begin < content_end && IsBlank(text[value_begin])) ++value_begin;
  std::size_t value_end = content_end;
  while (value_end > value_begin && IsBlank(text[value_end - 1])) --value_end;
  line.value_begin = value_begin;
  line.value_end = value_end;
  return line;
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  // A byte-order mark left by an editor must not hide the first section.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  // A carriage return ends a line too, alone as old Mac editors leave it or
  // before a line feed, as the Windows profile functions read it.
  while (pos < text.size()) {
    const std::size_t content_end = std::min(text.find_first_of("\r\n", pos), text.size());
    std::size_t end = content_end;
    if (end < text.size()) end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines.push_back(ClassifyLine(text, pos, content_end, end));
    pos = end;
  }
  return lines;
}

// Where a section's lines lie: the header's index and one past its last line.
struct SectionSpan {
  std::size_t header;
  std::size_t end;
};

// Only the first section of a name counts, for reads and writes alike, so a
// duplicate further down never shadows what a write just put in place.
bool FindSection(const std::vector<Line>& lines, std::string_view section, SectionSpan& span) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != LineKind::kSection || !SameName(lines[i].name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].kind != LineKind::kSection) ++end;
    span = {i, end};
    return true;
  }
  return false;
}

const Line* FindKey(const std::vector<Line>& lines, const SectionSpan& span, std::string_view key) {
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    if (lines[i].kind == LineKind::kKey && SameName(lines[i].name, key)) return &lines[i];
  }
  return nullptr;
}

// New lines follow the file's own convention, that of its first line break;
// a file without any gets the one Windows writes.
std::string_view LineBreakOf(std::string_view text) {
  const std::size_t first = text.find_first_of("\r\n");
  if (first == std::string_view::npos || text.compare(first, 2, "\r\n") == 0) return "\r\n";
  return text[first] == '\n' ? "\n" : "\r";
}

bool EndsWithLineBreak(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

std::string CapCharacters(std::string utf8, std::size_t max_chars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool starts_char = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts_char && ++chars > max_chars) {
      utf8.resize(i);
      break;
    }
  }
  return utf8;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::uint32_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  return static_cast<std::uint32_t>(AsciiLower(c) - 'a' + 10);
}

}  // namespace

bool FindProfileValue(const std::string& text, const std::string& section, const std::string& key,
                      std::string& value) {
  const std::vector<Line> lines = SplitLines(text);
  SectionSpan span{};
  if (!FindSection(lines, section, span)) return false;
  const Line* line = FindKey(lines, span, key);
  if (line == nullptr) return false;
  std::string_view found(text.data() + line->value_begin, line->value_end - line->value_begin);
  // One pair of surrounding double quotes is taken off, as the reader on
  // Windows does, so a quoted value keeps blanks at its ends.
  if (found.size() >= 2 && found.front() == '"' && found.back() == '"') {
    found = found.substr(1, found.size() - 2);
  }
  value.assign(found);
  return true;
}

std::string WriteProfileValue(const std::string& text, const std::string& section,
                              const std::string& key, const std::string& value) {
  const std::vector<Line> lines = SplitLines(text);
  const std::string_view line_break = LineBreakOf(text);
  const std::string key_line = key + "=" + value;

  SectionSpan span{};
  if (!FindSection(lines, section, span)) {
    std::string result = text;
    const bool only_bom = result == "\xEF\xBB\xBF";
    if (!result.empty() && !only_bom && !EndsWithLineBreak(result)) result += line_break;
    result += "[" + section + "]";
    result += line_break;
    result += key_line;
    result += line_break;
    return result;
  }

  if (const Line* line = FindKey(lines, span, key)) {
    std::string result = text.substr(0, line->value_begin);
    result += value;
    result.append(text, line->content_end, std::string::npos);
    return result;
  }

  // The key goes after the section's last non-blank line, ahead of any blank
  // lines that separate it from the next section.
  std::size_t last = span.header;
  for (std::size_t i = span.header + 1; i < span.end; ++i) {
    if (lines[i].kind != LineKind::kBlank) last = i;
  }
  const Line& anchor = lines[last];
  std::string result = text.substr(0, anchor.end);
  // A last line without a line break needs one, or the new key would be
  // glued onto it.
  if (!EndsWithLineBreak(std::string_view(text).substr(0, anchor.end))) result += line_break;
  result += key_line;
  result += line_break;
  result.append(text, anchor.end, std::string::npos);
  return result;
}

std::int32_t ParseProfileInteger(const std::string& text, std::int32_t fallback) {
  std::string s = text;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.replace(0, 2, "$");

  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == s.size()) return fallback;

  std::uint64_t magnitude = 0;
  for (; i < s.size(); ++i) {
    if (hex) {
      if (!IsHexDigit(s[i])) return fallback;
      magnitude = magnitude * 16 + HexDigitValue(s[i]);
      if (magnitude > 0xFFFFFFFFull) return fallback;
    } else {
      if (s[i] < '0' || s[i] > '9') return fallback;
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(s[i] - '0');
      if (magnitude > 0x80000000ull) return fallback;
    }
  }
  if (!hex && !negative && magnitude > 0x7FFFFFFFull) return fallback;

  // Hexadecimal fills all 32 bits, so 0xFFFFFFFF is -1; the sign is applied to
  // that wrapped value. Unsigned arithmetic keeps the wrap well defined.
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  const std::optional<std::string> bytes = store_.Read(path_);
  if (!bytes) return fallback;
  const DecodedProfile file = DecodeProfile(*bytes);
  // The codec is for 8-bit files; a UTF-16 file's text is UTF-8 already.
  const ProfileCodec* codec = file.encoding == ProfileEncoding::kEightBit ? codec_ : nullptr;
  std::string raw;
  const bool found = codec != nullptr ? FindProfileValue(file.text, codec->ToFile(section),
                                                         codec->ToFile(key), raw)
                                      : FindProfileValue(file.text, section, key, raw);
  if (!found) return fallback;
  return CapCharacters(codec != nullptr ? codec->FromFile(raw) : raw, kMaxValueLength);
}

std::int32_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                                  std::int32_t fallback) const {
  return ParseProfileInteger(ReadString(section, key, ""), fallback);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
  const DecodedProfile file = DecodeProfile(store_.Read(path_).value_or(std::string()));
  // A file is written back in its own encoding, never with text of another
  // appended; one whose bytes would not survive that is left as it is.
  if (!file.exact) throw WriteError("Unable to write to " + path_);
  const ProfileCodec* codec = file.encoding == ProfileEncoding::kEightBit ? codec_ : nullptr;
  const std::string next_text = codec != nullptr
                                    ? WriteProfileValue(file.text, codec->ToFile(section),
                                                        codec->ToFile(key), codec->ToFile(value))
                                    : WriteProfileValue(file.text, section, key, value);
  if (!store_.ReplaceAtomically(path_, EncodeProfile(file.encoding, next_text))) {
    throw WriteError("Unable to write to " + path_);
  }
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace kestrune

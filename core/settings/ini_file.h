#pragma once

#include <cstdint>
#include <string>

#include "core/settings/file_store.h"

namespace kestrune {

// How values are encoded in the file. The Windows build stores the ANSI code
// page, as the private-profile functions do; elsewhere the file is UTF-8, the
// core's own encoding, and nothing needs converting.
class ProfileCodec {
 public:
  virtual ~ProfileCodec() = default;
  virtual std::string ToFile(const std::string& utf8) const = 0;
  virtual std::string FromFile(const std::string& bytes) const = 0;
};

class Utf8ProfileCodec : public ProfileCodec {
 public:
  std::string ToFile(const std::string& utf8) const override { return utf8; }
  std::string FromFile(const std::string& bytes) const override { return bytes; }
};

// An ini (profile) file read and written the way the Windows private-profile
// functions do it: section and key names match without regard to ASCII case, a
// value reads as at most its first 2047 characters, a write replaces the value
// in place or appends the key at the end of its section (the section at the end
// of the file), and every other byte of the file stays as it was. Each call
// reads the file afresh; nothing is cached.
class IniFile {
 public:
  static constexpr std::size_t kMaxValueLength = 2047;

  IniFile(FileStore& store, std::string path, const ProfileCodec* codec = nullptr)
      : store_(store), path_(std::move(path)), codec_(codec) {}

  // The value, or `fallback` when the file, section or key is missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  std::int32_t ReadInteger(const std::string& section, const std::string& key,
                           std::int32_t fallback) const;
  bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

  // Raises WriteError("Unable to write to <path>") when the file cannot be
  // replaced; the old file then stays intact.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  const std::string& path() const { return path_; }

 private:
  FileStore& store_;
  std::string path_;
  const ProfileCodec* codec_;  // null: bytes as they are
};

// Pure text functions behind IniFile, for tests and fuzzing.
// Looks up a value in ini text; false when the section or key is missing.
bool FindProfileValue(const std::string& text, const std::string& section, const std::string& key,
                      std::string& value);
// The text after writing section/key=value into it.
std::string WriteProfileValue(const std::string& text, const std::string& section,
                              const std::string& key, const std::string& value);

// Integer reading rule of the settings file: "0x"/"0X" hex when longer than two
// characters; else optional blanks, one sign, then decimal digits or "$", "x",
// "X", "0x", "0X" and hex digits. Anything else, or out of 32-bit range, gives
// `fallback`.
std::int32_t ParseProfileInteger(const std::string& text, std::int32_t fallback);

}  // namespace kestrune

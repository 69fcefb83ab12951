// Reader and writer of the settings file on arbitrary file contents: a key
// written reads back its value, every other key reads as before, and writing
// the same value twice changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/error.h"
#include "core/settings/ini_file.h"
#include "core/settings/profile_encoding.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/memory_file_store.h"

namespace kestrune::fuzz {
namespace {

// The names the program itself uses, in several letter cases, so that writes
// often land in sections and keys the text already has.
const char* const kSections[] = {"CB", "Set", "cb", "SET", "sEt", "Other"};
const char* const kKeys[] = {"AutoRun", "RBFS", "CBCF", "Warn", "RQ",     "SJ",
                             "FZ",      "SD",   "fz",   "rq",   "autorun"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names and values the program can write: one line each (a carriage return
// ends a line too), no blanks at the ends (the reader drops them), a key that
// does not look like a section or a comment and holds no "=", a value not
// wrapped in quotes (the reader takes them off).
bool IsWritableName(const std::string& name, bool is_key) {
  if (name.empty() || Trim(name).size() != name.size()) return false;
  if (name.find_first_of("\r\n") != std::string::npos) return false;
  if (is_key) {
    if (name.find('=') != std::string::npos) return false;
    if (name.front() == '[' || name.front() == ';') return false;
  }
  return true;
}

bool IsWritableValue(const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos) return false;
  if (Trim(value).size() != value.size()) return false;
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return false;
  return true;
}

// Section and key names that appear in the text, found by a plain scan; they
// only choose what to probe, so the scan need not match the reader exactly.
std::vector<std::pair<std::string, std::string>> NamesIn(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  std::size_t pos = 0;
  while (pos < text.size() && names.size() < 48) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) section = std::string(Trim(line.substr(1, close - 1)));
    } else if (!line.empty() && line.front() != ';') {
      const std::size_t equals = line.find('=');
      if (equals != std::string_view::npos) {
        names.emplace_back(section, std::string(Trim(line.substr(0, equals))));
      }
    }
    pos = end + 1;
  }
  return names;
}

struct Lookup {
  bool found = false;
  std::string value;
  bool operator==(const Lookup& other) const {
    return found == other.found && (!found || value == other.value);
  }
};

Lookup Find(const std::string& text, const std::string& section, const std::string& key) {
  Lookup lookup;
  lookup.found = FindProfileValue(text, section, key, lookup.value);
  return lookup;
}

std::string Describe(const std::string& text, const std::string& section, const std::string& key,
                     const std::string& value) {
  return "text:    " + Escaped(text) + "\nsection: " + Escaped(section) +
         "\nkey:     " + Escaped(key) + "\nvalue:   " + Escaped(value);
}

std::string PickName(FuzzedDataProvider& data, const char* const* table, std::size_t count) {
  if (data.ConsumeBool()) return table[data.ConsumeIntegralInRange<std::size_t>(0, count - 1)];
  return data.ConsumeRandomLengthString(12);
}

// How many characters ReadString gives back: at most 2047, counted in UTF-8.
std::string CapCharacters(const std::string& value) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 &&
        ++chars > IniFile::kMaxValueLength) {
      return value.substr(0, i);
    }
  }
  return value;
}

}  // namespace
}  // namespace kestrune::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace kestrune;
  using namespace kestrune::fuzz;
  FuzzedDataProvider data(bytes, size);
  const std::string section = PickName(data, kSections, std::size(kSections));
  const std::string key = PickName(data, kKeys, std::size(kKeys));
  const std::string value = data.ConsumeRandomLengthString(2600);
  const std::string text = data.ConsumeRemainingBytesAsString();

  // Reading never fails, whatever the names.
  (void)Find(text, section, key);

  if (!IsWritableName(section, false) || !IsWritableName(key, true) || !IsWritableValue(value)) {
    return 0;
  }

  const std::string after = WriteProfileValue(text, section, key, value);
  const Lookup written = Find(after, section, key);
  if (!written.found || written.value != value) {
    Fail("a written key reads back its value",
         Describe(text, section, key, value) + "\nafter:   " + Escaped(after) +
             "\nread:    " + (written.found ? Escaped(written.value) : "(missing)"));
  }

  if (WriteProfileValue(after, section, key, value) != after) {
    Fail("writing the same value again changes nothing",
         Describe(text, section, key, value) + "\nafter:   " + Escaped(after));
  }

  // Keys of the text itself, the program's own keys (which the text may lack)
  // and a near miss of the written one.
  std::vector<std::pair<std::string, std::string>> probes = NamesIn(text);
  for (const char* k : {"AutoRun", "RBFS", "CBCF", "Warn"}) probes.emplace_back("CB", k);
  for (const char* k : {"RQ", "SJ", "FZ", "SD"}) probes.emplace_back("Set", k);
  probes.emplace_back(section, "other" + key);
  for (const auto& [probe_section, probe_key] : probes) {
    if (SameName(probe_section, section) && SameName(probe_key, key)) continue;
    const Lookup old_value = Find(text, probe_section, probe_key);
    const Lookup new_value = Find(after, probe_section, probe_key);
    if (!(old_value == new_value)) {
      Fail("every other key reads as before",
           Describe(text, section, key, value) + "\nafter:   " + Escaped(after) + "\nprobe:   [" +
               probe_section + "] " + probe_key +
               "\nbefore:  " + (old_value.found ? Escaped(old_value.value) : "(missing)") +
               "\nnow:     " + (new_value.found ? Escaped(new_value.value) : "(missing)"));
    }
  }

  MemoryFileStore store;
  const std::string path = "/fuzz/Kestrune.ini";
  if (!text.empty()) store.Put(path, text);
  IniFile ini(store, path);
  // A text with a UTF-16 mark is a UTF-16 file: it stays one, or when its
  // bytes would not survive a rewrite, the write is refused and it stays as
  // it was.
  const DecodedProfile file = DecodeProfile(text);
  if (file.encoding != ProfileEncoding::kEightBit) {
    try {
      ini.WriteString(section, key, value);
      if (!file.exact) Fail("a file that is no clean UTF-16 is not rewritten", Escaped(text));
      if (DecodeProfile(store.Contents(path)).encoding != file.encoding) {
        Fail("a UTF-16 file is written back in UTF-16", Describe(text, section, key, value));
      }
    } catch (const WriteError&) {
      if (file.exact || store.Contents(path) != text) {
        Fail("only a file that is no clean UTF-16 is refused, and kept", Escaped(text));
      }
    }
    return 0;
  }

  // The same through the file object, which also caps what it reads.
  ini.WriteString(section, key, value);
  if (store.Contents(path) != after) {
    Fail("the file object writes what the text function writes",
         Describe(text, section, key, value));
  }
  const std::string read = ini.ReadString(section, key, "fallback");
  if (read != CapCharacters(value)) {
    Fail("the file object reads back at most 2047 characters",
         Describe(text, section, key, value) + "\nread:    " + Escaped(read));
  }
  return 0;
}

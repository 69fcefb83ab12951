// The integer and boolean reading rules of the settings file against a plain
// second model of the rule, on arbitrary values; and every 32-bit integer and
// both booleans read back as written.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "core/settings/ini_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/reference_integer.h"
#include "tests/support/memory_file_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  using namespace kestrune;
  using namespace kestrune::fuzz;
  FuzzedDataProvider data(bytes, size);
  const auto fallback = data.ConsumeIntegral<std::int32_t>();
  const auto number = data.ConsumeIntegral<std::int32_t>();
  const bool flag = data.ConsumeBool();
  const std::string text = data.ConsumeRemainingBytesAsString();

  const std::int32_t parsed = ParseProfileInteger(text, fallback);
  const std::int32_t expected = ReferenceInteger::Parse(text, fallback);
  if (parsed != expected) {
    Fail("the integer rule",
         "text:     " + Escaped(text) + "\nfallback: " + std::to_string(fallback) +
             "\nparsed:   " + std::to_string(parsed) + "\nexpected: " + std::to_string(expected));
  }

  // The same value as the file object reads it: the reader's text through the
  // rule, booleans as "not 0" with the default 1 or 0.
  MemoryFileStore store;
  const std::string path = "/fuzz/Kestrune.ini";
  store.Put(path, "[Set]\r\nFZ=" + text + "\r\n");
  IniFile ini(store, path);
  const std::string stored = ini.ReadString("Set", "FZ", "");
  if (ini.ReadInteger("Set", "FZ", fallback) != ReferenceInteger::Parse(stored, fallback)) {
    Fail("ReadInteger applies the rule to the stored text", "text: " + Escaped(text));
  }
  if (ini.ReadBool("Set", "FZ", flag) != (ReferenceInteger::Parse(stored, flag ? 1 : 0) != 0)) {
    Fail("ReadBool is the rule with default 1 or 0, true when not 0", "text: " + Escaped(text));
  }

  ini.WriteInteger("Set", "SD", number);
  if (ini.ReadInteger("Set", "SD", fallback) != number) {
    Fail("an integer reads back as written",
         "number: " + std::to_string(number) + "\nfile:   " + Escaped(store.Contents(path)));
  }
  ini.WriteBool("CB", "Warn", flag);
  if (ini.ReadBool("CB", "Warn", !flag) != flag) {
    Fail("a boolean reads back as written", "file: " + Escaped(store.Contents(path)));
  }
  return 0;
}

#include "windows/services/registry_startup_list.h"

#include <optional>

#include "core/base/error.h"
#include "os/windows/utf16.h"

namespace kestrune {
namespace {

// The key open for one call; none when it could not be opened (or created).
class RunKey {
 public:
  enum class Mode { kCreate, kOpenExisting };

  RunKey(const RegistryKeyName& name, Mode mode) {
    // Only the right to set values: asking for more is refused to a user on
    // keys they may still write to.
    const LSTATUS status =
        mode == Mode::kCreate
            ? RegCreateKeyExW(name.root, name.path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_SET_VALUE, nullptr, &key_, nullptr)
            : RegOpenKeyExW(name.root, name.path.c_str(), 0, KEY_SET_VALUE, &key_);
    if (status != ERROR_SUCCESS) key_ = nullptr;
  }
  ~RunKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  RunKey(const RunKey&) = delete;
  RunKey& operator=(const RunKey&) = delete;

  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

void DeleteValue(const RegistryKeyName& key_name, const std::wstring& value_name) {
  RunKey key(key_name, RunKey::Mode::kOpenExisting);
  if (key.get() != nullptr) RegDeleteValueW(key.get(), value_name.c_str());
}

// The value's type and first byte; none when it cannot be read.
struct FirstByte {
  DWORD type;
  std::optional<BYTE> byte;
};

std::optional<FirstByte> ReadFirstByte(const RegistryKeyName& key_name,
                                       const std::wstring& value_name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(key_name.root, key_name.path.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // The approved values are 12 bytes; a Run value's text is longer, and only
  // its existence counts.
  BYTE data[16] = {};
  DWORD type = 0;
  DWORD size = sizeof data;
  const LSTATUS status = RegQueryValueExW(key, value_name.c_str(), nullptr, &type, data, &size);
  RegCloseKey(key);
  if (status == ERROR_MORE_DATA) return FirstByte{type, std::nullopt};
  if (status != ERROR_SUCCESS) return std::nullopt;
  return FirstByte{type, size > 0 ? std::optional<BYTE>(data[0]) : std::nullopt};
}

}  // namespace

StartupEntryState RegistryStartupList::ReadEntry(const std::string& name) const {
  const std::wstring value_name = Utf8ToWide(name);
  if (!ReadFirstByte(own_, value_name)) return StartupEntryState::kAbsent;
  const std::optional<FirstByte> approved = ReadFirstByte(approved_, value_name);
  // No choice recorded yet: Windows starts the entry.
  if (!approved || approved->type != REG_BINARY || !approved->byte) {
    return StartupEntryState::kEnabled;
  }
  return (*approved->byte & 0x01) != 0 ? StartupEntryState::kDisabledBySystem
                                       : StartupEntryState::kEnabled;
}

void RegistryStartupList::WriteEntry(const std::string& name, const StartupCommand& command) {
  RunKey key(own_, RunKey::Mode::kCreate);
  const std::wstring value_name = Utf8ToWide(name);
  const std::wstring data = Utf8ToWide(QuotedCommandLine(command));
  // REG_SZ data counts its terminating NUL.
  const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  if (key.get() == nullptr ||
      RegSetValueExW(key.get(), value_name.c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(data.c_str()), bytes) != ERROR_SUCCESS) {
    throw StartupListError("Failed to set data for '" + name + "'");
  }
}

void RegistryStartupList::DeleteEntry(const std::string& name) {
  const std::wstring value_name = Utf8ToWide(name);
  DeleteValue(own_, value_name);
  for (const RegistryKeyName& key : also_cleared_) DeleteValue(key, value_name);
}

}  // namespace kestrune

#include "windows/services/registry_startup_list.h"

#include "core/base/error.h"
#include "os/windows/utf16.h"

namespace kestrune {
namespace {

// The key open for one call; none when it could not be opened or created.
class RunKey {
 public:
  RunKey(HKEY root, const std::wstring& path) {
    DWORD disposition = 0;
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key_, &disposition) != ERROR_SUCCESS) {
      key_ = nullptr;
    }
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

}  // namespace

void RegistryStartupList::WriteEntry(const std::string& name, const StartupCommand& command) {
  RunKey key(root_, key_);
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
  RunKey key(root_, key_);
  if (key.get() != nullptr) RegDeleteValueW(key.get(), Utf8ToWide(name).c_str());
}

}  // namespace kestrune

#include "windows/services/registry_policy_source.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "core/settings/policy.h"
#include "core/settings/settings_keys.h"
#include "os/windows/utf16.h"
#include "windows/services/message_window.h"

namespace kestrune {
namespace {

constexpr const wchar_t* kRecommendedKey = L"Recommended";
constexpr UINT kPolicyKeysChanged = WM_APP + 1;

// Keys whose text names a file: an administrator may write it with
// %ProgramFiles% and the like, which only the reader can expand. Any other
// text is kept as written, percent signs included.
constexpr std::array<const char*, 1> kKeysNamingFiles = {"Command"};

bool NamesAFile(const std::string& key) {
  for (const char* file_key : kKeysNamingFiles) {
    // Compared as the settings file compares its names.
    if (settings_table_detail::SameName(file_key, key.c_str())) return true;
  }
  return false;
}

// A key open for one read or one watch; none when it is not there.
class OpenKey {
 public:
  OpenKey() = default;
  OpenKey(HKEY root, const std::wstring& path, REGSAM access) {
    if (RegOpenKeyExW(root, path.c_str(), 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(OpenKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
  OpenKey& operator=(OpenKey&& other) noexcept {
    if (this != &other) {
      if (key_ != nullptr) RegCloseKey(key_);
      key_ = std::exchange(other.key_, nullptr);
    }
    return *this;
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

const char* RootName(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return "HKLM";
  if (root == HKEY_CURRENT_USER) return "HKCU";
  return "HKEY";
}

std::wstring TextOf(const BYTE* data, DWORD size) {
  std::wstring text(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t));
  // Stored with its terminating NUL, or not: a value written without one
  // is just as valid.
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

std::wstring Expanded(const std::wstring& text) {
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (needed == 0) return text;
  std::wstring expanded(needed, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed);
  if (written == 0 || written > needed) return text;
  expanded.resize(written - 1);
  return expanded;
}

// The value as the settings file's text; none for a type no setting reads.
std::optional<std::string> ValueText(DWORD type, const BYTE* data, DWORD size, bool names_a_file) {
  switch (type) {
    case REG_DWORD: {
      if (size != sizeof(DWORD)) return std::nullopt;
      std::uint32_t number = 0;
      std::memcpy(&number, data, sizeof number);
      return std::to_string(number);
    }
    case REG_SZ:
      return WideToUtf8(TextOf(data, size));
    case REG_EXPAND_SZ:
      return WideToUtf8(names_a_file ? Expanded(TextOf(data, size)) : TextOf(data, size));
    default:
      return std::nullopt;
  }
}

// Appends the values of one key, in the order the registry keeps them.
void ReadKey(HKEY root, const std::wstring& path, PolicyLevel level,
             std::vector<PolicyValue>& values, std::vector<std::string>& warnings) {
  OpenKey key(root, path, KEY_QUERY_VALUE);
  if (key.get() == nullptr) return;
  DWORD longest_name = 0;
  DWORD longest_data = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &longest_name, &longest_data, nullptr, nullptr) != ERROR_SUCCESS) {
    return;
  }
  std::wstring name(longest_name + 1, L'\0');
  std::vector<BYTE> data(longest_data + sizeof(wchar_t));
  for (DWORD index = 0;; ++index) {
    DWORD name_length = static_cast<DWORD>(name.size());
    DWORD size = static_cast<DWORD>(data.size());
    DWORD type = REG_NONE;
    const LSTATUS status = RegEnumValueW(key.get(), index, name.data(), &name_length, nullptr,
                                         &type, data.data(), &size);
    if (status == ERROR_NO_MORE_ITEMS) break;
    // Grown since the sizes were asked for: a change the watch reports, and
    // the read after it finds.
    if (status != ERROR_SUCCESS || name_length == 0) continue;  // unnamed: the key's default
    std::string value_name = WideToUtf8(name.substr(0, name_length));
    if (std::optional<std::string> text =
            ValueText(type, data.data(), size, NamesAFile(value_name))) {
      values.push_back({std::move(value_name), std::move(*text), level});
    } else {
      std::string line = "policy: ";
      line.append(RootName(root)).append("\\").append(WideToUtf8(path)).append("\\");
      line.append(value_name)
          .append(": ignored, a value of type ")
          .append(std::to_string(static_cast<std::uint32_t>(type)));
      line.append(" (a REG_DWORD or REG_SZ was expected)");
      warnings.push_back(std::move(line));
    }
  }
}

std::vector<PolicyValue> ReadPolicy(const PolicyRegistryPlace& place,
                                    std::vector<std::string>& warnings) {
  const std::wstring mandatory = place.policies_path + L"\\" + place.program_key;
  const std::wstring recommended = mandatory + L"\\" + kRecommendedKey;
  std::vector<PolicyValue> values;
  ReadKey(place.machine_root, mandatory, PolicyLevel::kMandatory, values, warnings);
  ReadKey(place.user_root, mandatory, PolicyLevel::kMandatory, values, warnings);
  ReadKey(place.machine_root, recommended, PolicyLevel::kRecommended, values, warnings);
  ReadKey(place.user_root, recommended, PolicyLevel::kRecommended, values, warnings);
  return values;
}

// The key watched under one root: the policies key, or while it is missing
// (a machine no policy ever reached) the nearest key above it, whose
// subtree will hold it once it is made.
struct WatchedKey {
  OpenKey key;
  bool is_policies_key = false;
};

WatchedKey NearestExistingKey(HKEY root, std::wstring path) {
  for (bool first = true;; first = false) {
    OpenKey key(root, path, KEY_NOTIFY);
    const bool found = key.get() != nullptr;
    if (found || path.empty()) return {std::move(key), first && found};
    const std::size_t separator = path.rfind(L'\\');
    path = separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
  }
}

// Waits for the registry to signal a root's event on a thread of the
// system's pool, which only posts to a message-only window; everything else
// happens on the thread that made the watch. The registry's requests are
// made on that thread too, as they end with the thread that made them.
class RegistryPolicyWatch : public PolicyWatch {
 public:
  RegistryPolicyWatch(PolicyRegistryPlace place, std::function<void()> changed)
      : place_(std::move(place)),
        changed_(std::move(changed)),
        window_(L"KestrunePolicyWatch", [this](UINT message, WPARAM root, LPARAM) {
          if (message != kPolicyKeysChanged) return false;
          OnKeysChanged(root);
          return true;
        }) {
    if (window_.hwnd() == nullptr) return;
    roots_[0].root = place_.machine_root;
    roots_[1].root = place_.user_root;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
      Root& root = roots_[i];
      root.owner = this;
      root.index = i;
      root.event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      if (root.event == nullptr) continue;
      Arm(root);
      if (!RegisterWaitForSingleObject(&root.wait, root.event, &RegistryPolicyWatch::Signalled,
                                       &root, INFINITE, WT_EXECUTEDEFAULT)) {
        root.wait = nullptr;
      }
    }
    // A change between the caller's read and this watch signalled nothing:
    // the first look is made at once.
    PostMessageW(window_.hwnd(), kPolicyKeysChanged, kNoRoot, 0);
  }

  ~RegistryPolicyWatch() override {
    for (Root& root : roots_) {
      // Waits for a callback under way, so none runs on a watch that is gone.
      if (root.wait != nullptr) UnregisterWaitEx(root.wait, INVALID_HANDLE_VALUE);
      root.watched = {};  // closing it signals the event, which nothing waits on now
      if (root.event != nullptr) CloseHandle(root.event);
    }
  }

  RegistryPolicyWatch(const RegistryPolicyWatch&) = delete;
  RegistryPolicyWatch& operator=(const RegistryPolicyWatch&) = delete;

 private:
  // The watch under one of the two roots, each with its own event, so that
  // only the one that fired is asked again: a request made again while one
  // is pending would pile up on the key.
  struct Root {
    HKEY root = nullptr;
    WatchedKey watched;
    HANDLE event = nullptr;
    HANDLE wait = nullptr;
    RegistryPolicyWatch* owner = nullptr;
    std::size_t index = 0;
  };
  static constexpr WPARAM kNoRoot = 2;

  static void CALLBACK Signalled(void* context, BOOLEAN /*timed_out*/) {
    const auto* root = static_cast<const Root*>(context);
    PostMessageW(root->owner->window_.hwnd(), kPolicyKeysChanged, root->index, 0);
  }

  // Asks for the next change under the root. The key is opened anew only
  // when it must be: the policies key made below the key watched so far, or
  // the watched key deleted. Closing a watched key signals its event, so a
  // key reopened on every signal would signal for ever.
  void Arm(Root& root) {
    WatchedKey& watched = root.watched;
    if (!watched.is_policies_key) {
      OpenKey policies(root.root, place_.policies_path, KEY_NOTIFY);
      if (policies.get() != nullptr) {
        watched = {std::move(policies), true};
      } else if (watched.key.get() == nullptr) {
        watched = NearestExistingKey(root.root, place_.policies_path);
      }
    }
    if (watched.key.get() == nullptr || Notify(root) == ERROR_SUCCESS) return;
    // Deleted under the watch: once more from the nearest key there is.
    watched = NearestExistingKey(root.root, place_.policies_path);
    if (watched.key.get() != nullptr) Notify(root);
  }

  static LSTATUS Notify(const Root& root) {
    return RegNotifyChangeKeyValue(root.watched.key.get(), TRUE,
                                   REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET, root.event,
                                   TRUE);
  }

  void OnKeysChanged(WPARAM fired) {
    // Armed again before the read, so a change made while reading is not
    // missed.
    if (fired < roots_.size()) Arm(roots_[fired]);
    std::vector<std::string> warnings;  // the caller's Read() reports them
    std::vector<PolicyValue> now = ReadPolicy(place_, warnings);
    if (last_ && now == *last_) return;
    last_ = std::move(now);
    if (changed_) changed_();
  }

  PolicyRegistryPlace place_;
  std::function<void()> changed_;
  MessageWindow window_;
  // What the last look found; unknown before the first, which therefore
  // always calls: the caller read the policy before the watch began.
  std::optional<std::vector<PolicyValue>> last_;
  std::array<Root, 2> roots_;
};

}  // namespace

RegistryPolicySource::RegistryPolicySource(Log log, PolicyRegistryPlace place)
    : log_(std::move(log)), place_(std::move(place)) {}

std::vector<PolicyValue> RegistryPolicySource::Read() {
  std::vector<std::string> warnings;
  std::vector<PolicyValue> values = ReadPolicy(place_, warnings);
  const Policy obeyed(values);
  for (const std::string& ignored : obeyed.Ignored()) {
    warnings.push_back("policy value ignored: " + ignored);
  }
  // Once for each new state: a read after every change would repeat them.
  if (warnings != logged_) {
    if (log_) {
      for (const std::string& warning : warnings) log_(warning);
    }
    logged_ = std::move(warnings);
  }
  return values;
}

std::unique_ptr<PolicyWatch> RegistryPolicySource::WatchChanges(std::function<void()> changed) {
  return std::make_unique<RegistryPolicyWatch>(place_, std::move(changed));
}

}  // namespace kestrune

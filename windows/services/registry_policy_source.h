#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/policy_source.h"

namespace kestrune {

// Where Group Policy, Intune and the administrators' own scripts put a
// program's policy: the mandatory values in the program's key under
// "Policies", the recommended ones in its "Recommended" subkey; the same
// under the machine's root and the user's.
struct PolicyRegistryPlace {
  HKEY machine_root = HKEY_LOCAL_MACHINE;
  HKEY user_root = HKEY_CURRENT_USER;
  // The key all programs' policies live under; it is watched, so that the
  // program's own key appearing after the start is noticed.
  std::wstring policies_path = L"SOFTWARE\\Policies";
  std::wstring program_key = L"Kestrune";
};

// The policy in the registry. Each value's name is the key it sets; a
// REG_DWORD reads as its decimal number, a REG_SZ as its text, a
// REG_EXPAND_SZ as its text too, its %variables% expanded only for a key
// that names a file. Values of any other type are left out and logged, as
// are those the policy does not obey (Policy::Ignored), each time what is
// left out changes.
//
// Read() lists what wins first: mandatory before recommended, and within
// each the machine's before the user's, as Group Policy ranks them.
class RegistryPolicySource : public PolicySource {
 public:
  using Log = std::function<void(const std::string& line)>;

  explicit RegistryPolicySource(Log log, PolicyRegistryPlace place = {});

  std::vector<PolicyValue> Read() override;
  // Calls `changed` on the calling thread, through its message loop, after
  // a change that alters what Read() gives; a rewrite of the same values (a
  // Group Policy refresh) or another program's policy calls nothing. It
  // also calls once soon after it begins, for a change made since the
  // caller's own Read(), which no registry change would report.
  std::unique_ptr<PolicyWatch> WatchChanges(std::function<void()> changed) override;

 private:
  Log log_;
  std::vector<std::string> logged_;
  PolicyRegistryPlace place_;
};

}  // namespace kestrune

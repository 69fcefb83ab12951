#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {

// How strongly an administrator set a value.
enum class PolicyLevel {
  // The user sees it and cannot change it.
  kMandatory,
  // The default until the user changes it.
  kRecommended,
};

// One value an administrator set: a settings key (as the settings file names
// it) or a key only policy has, with its value in the settings file's text
// form.
struct PolicyValue {
  std::string key;
  std::string value;
  PolicyLevel level = PolicyLevel::kMandatory;

  bool operator==(const PolicyValue&) const = default;
};

// Kept for as long as the caller wants to hear of changes.
class PolicyWatch {
 public:
  virtual ~PolicyWatch() = default;
};

// Where the machine's and the user's policy come from: the registry's
// policy keys on Windows, the system's configuration folders elsewhere.
class PolicySource {
 public:
  virtual ~PolicySource() = default;
  // Everything set now; where one key is set more than once, the value that
  // wins comes first (the machine's before the user's).
  virtual std::vector<PolicyValue> Read() = 0;
  // Calls `changed` on the GUI thread when the policy may have changed.
  virtual std::unique_ptr<PolicyWatch> WatchChanges(std::function<void()> changed) = 0;
};

}  // namespace kestrune

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/action_kind.h"
#include "core/settings/file_store.h"
#include "core/settings/policy_keys.h"
#include "core/settings/policy_source.h"
#include "core/settings/settings_keys.h"

namespace kestrune {

// Where a setting's value comes from.
enum class ValueOrigin { kBuiltIn, kRecommended, kUser, kMandatory };

// Per key: a mandatory value beats the user's file, the user's file beats a
// recommended value, and the program's own default comes last.
constexpr ValueOrigin WinningOrigin(bool mandatory, bool in_users_file, bool recommended) {
  if (mandatory) return ValueOrigin::kMandatory;
  if (in_users_file) return ValueOrigin::kUser;
  if (recommended) return ValueOrigin::kRecommended;
  return ValueOrigin::kBuiltIn;
}

// What the administrator lets the user do with an armed plan.
struct PolicyLimits {
  bool allow_stop = true;
  // Postpones of one occurrence; none: as many as the user likes.
  std::optional<std::int32_t> max_postpones;
  // The longest single postpone; none: any the program allows.
  std::optional<std::int32_t> max_postpone_minutes;
  bool require_warning = false;

  bool operator==(const PolicyLimits&) const = default;
};

// The administrator's daily plan.
struct AdministratorPlan {
  ActionKind action = ActionKind::kShutDown;
  std::int32_t minutes_of_day = 0;
  std::int32_t days = 127;  // weekday mask, Monday as bit 0
  bool warn = false;

  bool operator==(const AdministratorPlan&) const = default;
};

// Everything an administrator set, sorted by what it does. A value that is
// not obeyed (an unknown key, a number out of range, a limit set only as
// recommended) is left out and named in Ignored(), for the log.
class Policy {
 public:
  Policy() = default;
  // Where a key is set twice at one level, the first value wins.
  explicit Policy(const std::vector<PolicyValue>& values);

  // A settings key's value at that level, in the file's text form.
  std::optional<std::string> Value(SettingKey key, PolicyLevel level) const;
  bool Locked(SettingKey key) const { return Value(key, PolicyLevel::kMandatory).has_value(); }
  std::vector<SettingKey> LockedKeys() const;
  std::vector<SettingKey> RecommendedKeys() const;

  // Makes `value` the key's mandatory value, over any the administrator gave:
  // how the program shows the limits and the plan on the settings they fix.
  void Impose(SettingKey key, std::string value);

  const PolicyLimits& Limits() const { return limits_; }
  const std::optional<AdministratorPlan>& Plan() const { return plan_; }
  const std::vector<std::string>& Ignored() const { return ignored_; }
  bool Empty() const { return *this == Policy(); }

  bool operator==(const Policy&) const = default;

 private:
  struct Setting {
    SettingKey key;
    PolicyLevel level;
    std::string value;
    bool operator==(const Setting&) const = default;
  };
  std::vector<Setting> settings_;
  PolicyLimits limits_;
  std::optional<AdministratorPlan> plan_;
  std::vector<std::string> ignored_;
};

class ProfileCodec;

// The user's settings file as the program reads it under `policy`: mandatory
// values written over the user's, recommended ones only where the user's file
// has none. The user's own bytes are never written with either. Policy values
// are UTF-8; `codec` puts them in the file's encoding (null: as they are).
std::string SettingsTextUnderPolicy(const std::string& users_text, const Policy& policy,
                                    const ProfileCodec* codec = nullptr);

// Where a setting's value comes from, given the user's file text.
ValueOrigin OriginOf(SettingKey key, const std::string& users_text, const Policy& policy);

// A read-only view of the settings file under a policy, for the readers of
// the settings; every write through it fails, so that a save must go to the
// user's own file.
class PolicyReadView : public FileStore {
 public:
  PolicyReadView(FileStore& files, const Policy& policy, const ProfileCodec* codec = nullptr)
      : files_(files), policy_(policy), codec_(codec) {}
  std::optional<std::string> Read(const std::string& path) override;
  bool ReplaceAtomically(const std::string&, const std::string&) override { return false; }

 private:
  FileStore& files_;
  const Policy& policy_;
  const ProfileCodec* codec_;
};

}  // namespace kestrune

/*
 * Turns the administrator's key and value pairs into imposed settings, limits and an optional
 * plan, and lays the settings over the user's ini text. The constructor sorts each pair once, and
 * what it can't use goes to ignored_ with a reason. Later lookups read the resulting settings_
 * list by key and level. PolicyReadView applies the merge on each read, so callers get ini text
 * with policy already in it, while the text from the underlying store is not changed.
 */
#include "core/settings/policy.h"

#include <algorithm>

#include "core/base/action_table.h"
#include "core/settings/ini_file.h"

namespace kestrune {
namespace {

// An empty result is no error yet: the constructor then tries the name as a policy key.
std::optional<SettingKey> FindSettingKey(const std::string& name) {
  for (const SettingsKeyEntry& row : SettingsKeys()) {
    if (settings_table_detail::SameName(row.key, name.c_str())) return row.id;
  }
  return std::nullopt;
}

const char* LevelName(PolicyLevel level) {
  return level == PolicyLevel::kMandatory ? "mandatory" : "recommended";
}

}  // namespace

Policy::Policy(const std::vector<PolicyValue>& values) {
  std::optional<std::int32_t> numbers[kPolicyKeyCount];
  // Kept apart from numbers, because a value that failed to parse leaves its number empty and yet
  // uses up its key.
  bool seen[kPolicyKeyCount] = {};
  auto ignore = [this](const PolicyValue& value, const std::string& why) {
    ignored_.push_back(value.key + "=" + value.value + " (" + LevelName(value.level) + "): " + why);
  };
  for (const PolicyValue& value : values) {
    if (const std::optional<SettingKey> key = FindSettingKey(value.key)) {
      if (!PolicyMaySet(*key)) {
        ignore(value, "not a setting policy sets");
        continue;
      }
      // The first value for a key and level wins, and later ones are dropped without a note. One
      // key may still hold both a mandatory and a recommended value.
      const bool doubled = std::any_of(settings_.begin(), settings_.end(), [&](const Setting& s) {
        return s.key == *key && s.level == value.level;
      });
      if (!doubled) settings_.push_back({*key, value.level, value.value});
      continue;
    }
    const std::optional<PolicyKey> key = FindPolicyKey(value.key);
    if (!key) {
      ignore(value, "no such key");
      continue;
    }
    // A limit the user could lift would be no limit.
    if (value.level != PolicyLevel::kMandatory) {
      ignore(value, "obeyed only as mandatory");
      continue;
    }
    const auto index = static_cast<std::size_t>(*key);
    // Recommended values were turned away above, so they can't use up a key ahead of a mandatory
    // one.
    if (seen[index]) continue;
    seen[index] = true;
    numbers[index] = ReadPolicyNumber(*key, value.value);
    if (!numbers[index]) ignore(value, "not a value of the key");
  }

  auto number = [&numbers](PolicyKey key) { return numbers[static_cast<std::size_t>(key)]; };
  if (const auto allow = number(PolicyKey::kAllowStop)) limits_.allow_stop = *allow != 0;
  limits_.max_postpones = number(PolicyKey::kMaxPostpones);
  limits_.max_postpone_minutes = number(PolicyKey::kMaxPostponeMinutes);
  if (const auto warn = number(PolicyKey::kRequireWarning)) limits_.require_warning = *warn != 0;

  // The forced warning is the warning option, locked on.
  if (limits_.require_warning) Impose(SettingKey::kWarn, "1");

  const auto action = number(PolicyKey::kPlanAction);
  const auto time = number(PolicyKey::kPlanTime);
  // Empty both when no action was given and when its number is unknown; only the second is
  // reported as such.
  const std::optional<ActionKind> kind = action ? ActionFromStored(*action) : std::nullopt;
  if (action && !kind) {
    ignored_.push_back("PlanAction=" + std::to_string(*action) + ": no such action here");
  }
  if (kind && time) {
    AdministratorPlan plan{.action = *kind, .minutes_of_day = *time};
    if (const auto days = number(PolicyKey::kPlanDays)) plan.days = *days;
    if (const auto warn = number(PolicyKey::kPlanWarn)) plan.warn = *warn != 0;
    plan_ = plan;
  } else if (kind || time) {
    // Half a plan would arm something the administrator did not say.
    ignored_.push_back("the plan needs both PlanAction and PlanTime");
  }
}

// Drops the key's entries at both levels first, so a mandatory "0" given for the warning can't be
// found ahead of the forced "1".
void Policy::Impose(SettingKey key, std::string value) {
  std::erase_if(settings_, [key](const Setting& s) { return s.key == key; });
  settings_.push_back({key, PolicyLevel::kMandatory, std::move(value)});
}

std::optional<std::string> Policy::Value(SettingKey key, PolicyLevel level) const {
  for (const Setting& setting : settings_) {
    if (setting.key == key && setting.level == level) return setting.value;
  }
  return std::nullopt;
}

std::vector<SettingKey> Policy::LockedKeys() const {
  std::vector<SettingKey> keys;
  for (const SettingsKeyEntry& row : SettingsKeys()) {
    if (Locked(row.id)) keys.push_back(row.id);
  }
  return keys;
}

std::vector<SettingKey> Policy::RecommendedKeys() const {
  std::vector<SettingKey> keys;
  for (const SettingsKeyEntry& row : SettingsKeys()) {
    // A key with values at both levels counts as locked and is left out here.
    if (!Locked(row.id) && Value(row.id, PolicyLevel::kRecommended)) keys.push_back(row.id);
  }
  return keys;
}

// Mandatory values overwrite the user's, while recommended ones only fill gaps. With Warn=0 in the
// user's text, a mandatory 1 yields Warn=1, but a recommended 1 leaves the 0. A key present with
// an empty value counts as set.
std::string SettingsTextUnderPolicy(const std::string& users_text, const Policy& policy,
                                    const ProfileCodec* codec) {
  auto encoded = [codec](const std::string& value) {
    return codec != nullptr ? codec->ToFile(value) : value;
  };
  std::string text = users_text;
  for (const SettingsKeyEntry& row : SettingsKeys()) {
    std::string ignored;
    if (const auto mandatory = policy.Value(row.id, PolicyLevel::kMandatory)) {
      text = WriteProfileValue(text, row.section, row.key, encoded(*mandatory));
    } else if (const auto recommended = policy.Value(row.id, PolicyLevel::kRecommended);
               recommended && !FindProfileValue(users_text, row.section, row.key, ignored)) {
      text = WriteProfileValue(text, row.section, row.key, encoded(*recommended));
    }
  }
  return text;
}

// Looks for the key in the user's own text, not the merged one, where a value filled in by policy
// would pass for the user's.
ValueOrigin OriginOf(SettingKey key, const std::string& users_text, const Policy& policy) {
  const SettingsKeyEntry& row = SettingsKeyOf(key);
  std::string ignored;
  return WinningOrigin(policy.Locked(key),
                       FindProfileValue(users_text, row.section, row.key, ignored),
                       policy.Value(key, PolicyLevel::kRecommended).has_value());
}

std::optional<std::string> PolicyReadView::Read(const std::string& path) {
  const std::optional<std::string> users = files_.Read(path);
  // A missing file stays missing only when policy has nothing to add; otherwise the merge starts
  // from empty text and returns policy's values alone.
  if (!users && policy_.LockedKeys().empty() && policy_.RecommendedKeys().empty()) {
    return std::nullopt;
  }
  return SettingsTextUnderPolicy(users.value_or(""), policy_, codec_);
}

}  // namespace kestrune

// Prints every key an administrator's policy may set, one line each, for the
// checks of the Group Policy templates:
//   <key> TAB <policy | setting> TAB <type> TAB <lowest> TAB <highest>
// "policy" keys exist only in policy and are mandatory only; a "setting" may
// be mandatory or recommended. The range is empty where the key has none.
// Then the actions an action key may name:
//   action TAB <stored number> TAB <command-line name>
#include <cstdio>
#include <string>

#include "core/base/action_table.h"
#include "core/settings/policy_keys.h"
#include "core/settings/settings_keys.h"

namespace {

const char* TypeName(kestrune::PolicyKeyType type) {
  switch (type) {
    case kestrune::PolicyKeyType::kFlag:
      return "flag";
    case kestrune::PolicyKeyType::kInteger:
      return "integer";
    case kestrune::PolicyKeyType::kAction:
      return "action";
    case kestrune::PolicyKeyType::kTimeOfDay:
      return "time";
    case kestrune::PolicyKeyType::kWeekdays:
      return "weekdays";
  }
  return "?";
}

const char* TypeName(kestrune::SettingType type) {
  switch (type) {
    case kestrune::SettingType::kFlag:
      return "flag";
    case kestrune::SettingType::kInteger:
      return "integer";
    case kestrune::SettingType::kAction:
      return "action";
    case kestrune::SettingType::kText:
      return "text";
  }
  return "?";
}

}  // namespace

int main() {
  using namespace kestrune;
  for (const PolicyKeyEntry& row : PolicyKeys()) {
    const bool ranged = row.type != PolicyKeyType::kTimeOfDay;
    std::printf("%s\tpolicy\t%s\t%s\t%s\n", row.key, TypeName(row.type),
                ranged ? std::to_string(row.lowest).c_str() : "",
                ranged ? std::to_string(row.highest).c_str() : "");
  }
  for (const SettingsKeyEntry& row : SettingsKeys()) {
    if (!PolicyMaySet(row.id)) continue;
    const bool ranged = row.read == ReadRule::kClampedToRange;
    std::printf("%s\tsetting\t%s\t%s\t%s\n", row.key, TypeName(row.type),
                ranged ? std::to_string(row.lowest).c_str() : "",
                ranged ? std::to_string(row.highest).c_str() : "");
  }
  for (const ActionEntry& action : ActionTable()) {
    const std::string name(action.command_name);
    std::printf("action\t%d\t%s\n", static_cast<int>(action.kind), name.c_str());
  }
  return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/settings/settings_keys.h"

namespace kestrune {

// The keys only an administrator's policy has. They never stand in the
// user's settings file, and the program never writes them.
enum class PolicyKey {
  kAllowStop,
  kMaxPostpones,
  kMaxPostponeMinutes,
  kRequireWarning,
  // The administrator's plan: armed at every start, again after each
  // occurrence, on its days.
  kPlanAction,
  kPlanTime,
  kPlanDays,
  kPlanWarn,
};
inline constexpr std::size_t kPolicyKeyCount = 8;

enum class PolicyKeyType {
  kFlag,
  kInteger,
  // A stored action number, as the settings file's "SD" keeps it.
  kAction,
  // HH:MM on a 24-hour clock, whatever the locale's time form.
  kTimeOfDay,
  // A weekday mask, Monday as bit 0, as "Days".
  kWeekdays,
};

struct PolicyKeyEntry {
  PolicyKey id;
  const char* key;
  PolicyKeyType type;
  // Numbers outside [lowest, highest] are not obeyed: the key reads as unset.
  // A wrong number from an administrator is a mistake to report, not to
  // round into a limit nobody asked for.
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  // What unset means, as the administrators' documents say it.
  const char* default_text;
  const char* description_en;
  const char* description_zh_cn;
};

namespace policy_table_detail {

constexpr bool Empty(const char* text) {
  return text == nullptr || text[0] == '\0';
}

}  // namespace policy_table_detail

// Every policy-only key once, in the order of PolicyKey, each with its texts;
// numbered types carry a range. A settings key of the same name would make
// the file and the policy disagree about what the key means, so the build
// stops on one (compared without regard to case, as the file compares).
template <std::size_t N>
constexpr bool IsCompletePolicyTable(const PolicyKeyEntry (&rows)[N]) {
  using policy_table_detail::Empty;
  if (N != kPolicyKeyCount) return false;
  for (std::size_t i = 0; i < N; ++i) {
    const PolicyKeyEntry& row = rows[i];
    if (static_cast<std::size_t>(row.id) != i) return false;
    if (Empty(row.key) || row.default_text == nullptr || Empty(row.description_en) ||
        Empty(row.description_zh_cn)) {
      return false;
    }
    if (row.type != PolicyKeyType::kTimeOfDay && row.lowest > row.highest) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (settings_table_detail::SameName(rows[j].key, row.key)) return false;
    }
    for (const SettingsKeyEntry& setting : kSettingsTable) {
      if (settings_table_detail::SameName(setting.key, row.key)) return false;
    }
  }
  return true;
}

inline constexpr PolicyKeyEntry kPolicyTable[] = {
    {.id = PolicyKey::kAllowStop,
     .key = "AllowStop",
     .type = PolicyKeyType::kFlag,
     .lowest = 0,
     .highest = 1,
     .default_text = "1",
     .description_en = "0: the user may not stop an armed plan or cancel the warning.",
     .description_zh_cn = "0:用户不能停止已启动的计划,也不能取消警告。"},
    {.id = PolicyKey::kMaxPostpones,
     .key = "MaxPostpones",
     .type = PolicyKeyType::kInteger,
     .lowest = 0,
     .highest = 100,
     .default_text = "unlimited",
     .description_en = "How many times the user may postpone one occurrence; 0: never.",
     .description_zh_cn = "每次执行最多可推迟的次数;0:不能推迟。"},
    {.id = PolicyKey::kMaxPostponeMinutes,
     .key = "MaxPostponeMinutes",
     .type = PolicyKeyType::kInteger,
     .lowest = 1,
     .highest = 600,
     .default_text = "no limit",
     .description_en = "The longest single postpone, in minutes.",
     .description_zh_cn = "单次推迟的最长分钟数。"},
    {.id = PolicyKey::kRequireWarning,
     .key = "RequireWarning",
     .type = PolicyKeyType::kFlag,
     .lowest = 0,
     .highest = 1,
     .default_text = "0",
     .description_en = "1: the 30-second warning always comes before the action.",
     .description_zh_cn = "1:执行前总是显示30秒警告。"},
    {.id = PolicyKey::kPlanAction,
     .key = "PlanAction",
     .type = PolicyKeyType::kAction,
     .lowest = 1,
     .highest = 8,
     .default_text = "no plan",
     .description_en = "The administrator's plan: the action, as the settings file numbers it "
                       "(1 shut down, 2 log off, 3 restart, 4 forced shutdown, 5 suspend, "
                       "6 hibernate, 7 lock the session, 8 run the command).",
     .description_zh_cn = "管理员的计划:要执行的操作,编号同设置文件(1 关机、2 注销、3 重启、"
                          "4 强制关机、5 待机、6 休眠、7 锁定、8 运行命令)。"},
    {.id = PolicyKey::kPlanTime,
     .key = "PlanTime",
     .type = PolicyKeyType::kTimeOfDay,
     .default_text = "no plan",
     .description_en = "The administrator's plan: the time of day, HH:MM on a 24-hour clock.",
     .description_zh_cn = "管理员的计划:执行时间,24小时制 HH:MM。"},
    {.id = PolicyKey::kPlanDays,
     .key = "PlanDays",
     .type = PolicyKeyType::kWeekdays,
     .lowest = 1,
     .highest = 127,
     .default_text = "127",
     .description_en = "The administrator's plan: the weekdays, Monday 1, Tuesday 2, "
                       "Wednesday 4 ... Sunday 64 added up (31: Monday to Friday).",
     .description_zh_cn = "管理员的计划:星期几,星期一 1、星期二 2、星期三 4……星期日 64 相加"
                          "(31:星期一至星期五)。"},
    {.id = PolicyKey::kPlanWarn,
     .key = "PlanWarn",
     .type = PolicyKeyType::kFlag,
     .lowest = 0,
     .highest = 1,
     .default_text = "0",
     .description_en = "The administrator's plan: 1 shows the 30-second warning first.",
     .description_zh_cn = "管理员的计划:1 表示先显示30秒警告。"},
};
static_assert(IsCompletePolicyTable(kPolicyTable));

std::span<const PolicyKeyEntry> PolicyKeys();
constexpr const PolicyKeyEntry& PolicyKeyOf(PolicyKey id) {
  return kPolicyTable[static_cast<std::size_t>(id)];
}
// The policy-only key of that name (any letter case), if it is one.
std::optional<PolicyKey> FindPolicyKey(const std::string& name);

// Whether an administrator may set this settings key, mandatory or
// recommended. Every key may but three: "Version" is the file's format, not a
// choice; "RQ" is a one-off day in the locale's short date form, which reads
// differently on every machine and is stale the day after (the
// administrator's plan says a day the portable way); and "AutoRun" only
// mirrors the user's own start-up entry, which the program shows as the
// system holds it; a machine starts the program for everyone through its own
// start-up list (/etc/xdg/autostart, the machine's Run key).
constexpr bool PolicyMaySet(SettingKey key) {
  return key != SettingKey::kFormatVersion && key != SettingKey::kDate &&
         key != SettingKey::kStartAtLogon;
}

// A policy value as its key's type reads it: the number, or none when it is
// not one or lies outside the key's range. Times of day read as minutes
// after midnight.
std::optional<std::int32_t> ReadPolicyNumber(PolicyKey key, const std::string& text);

}  // namespace kestrune

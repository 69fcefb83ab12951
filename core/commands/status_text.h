#pragma once

#include <string>
#include <vector>

#include "core/commands/command_target.h"

namespace kestrune {

// One line of JSON with fixed field names, in this order:
//   armed         true or false
//   action        "shutdown", "logoff", "restart", "force-shutdown", "suspend",
//                 "hibernate", or null
//   target        ISO 8601 local time with its UTC offset
//                 ("2026-12-16T23:30:00+01:00"), null when not armed
//   seconds_left  whole seconds to the target, null when not armed
//   warn          the last-30-seconds warning, true or false
//   repeat        the daily re-arm, true or false
//   days          the days a repeated moment runs on, Monday first, as
//                 ["mon","tue","wed","thu","fri","sat","sun"]; [] for none
//   available     the actions this computer lets a plan arm now
//   last_outcome  the program's last outcome line with its moment, null
//                 before the first
//   condition     null unless a plan that waits for conditions is armed
//                 (its target and seconds_left are null); then
//                 {"met":false,"all":[...]}, one object per condition:
//                 "kind" ("program-ends", "user-away", "quiet",
//                 "playback-ended"), what it watches ("program" or
//                 "process_id"; "minutes"; "cpu_percent", "network_kbps" and
//                 "disk_mbps", null when not watched), "holds",
//                 "held_seconds" and "needed_seconds"
std::string StatusJson(const StatusRecord& status);

// The same facts, one "name: value" line each, for people.
std::string StatusPlain(const StatusRecord& status);

// What a condition plan waits for, for people and logs: "firefox exits and
// no input for 10 min".
std::string AwaitedText(const std::vector<ConditionProgress>& conditions);

// "armed: suspend at 2026-12-16 23:30:00+01:00", "armed: shutdown when
// firefox exits", or "not armed".
std::string StatusSummary(const StatusRecord& status);

// "2026-12-16T23:30:00+01:00"; `separator` goes between date and time.
std::string IsoLocalTime(DateTime value, int utc_offset_minutes, char separator = 'T');

}  // namespace kestrune

/*
 * Checks the three texts made from a StatusRecord: StatusJson as a single JSON line, StatusPlain
 * as several labelled lines and StatusSummary as one short phrase. Records are built by hand, with
 * Armed as the shared starting point, and the whole output is compared, so field order,
 * punctuation and null values count. When a record is not armed its target and seconds left are
 * withheld, even if they are filled in.
 */
#include "core/commands/status_text.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

// Each call returns a fresh record, so a test may alter its copy. The target is local time, and
// the offset of 60 minutes is only written behind it as +01:00, without shifting the hour.
StatusRecord Armed() {
  StatusRecord s;
  s.armed = true;
  s.action = ActionKind::kSuspend;
  s.target = EncodeDateTime(2026, 12, 16, 23, 30, 5);
  s.utc_offset_minutes = 60;
  s.seconds_left = 3605;
  s.warn = true;
  s.available = {ActionKind::kShutDown, ActionKind::kLogOff, ActionKind::kSuspend};
  return s;
}

TEST(StatusTextTest, JsonIsOneLineWithFixedFieldsAndAnIsoTimeWithOffset) {
  StatusRecord west = Armed();
  // -570 minutes must come out as -09:30, one sign for hours and minutes together, with the clock
  // time still 23:30:05.
  west.utc_offset_minutes = -(9 * 60 + 30);
  west.action = ActionKind::kForcedShutDown;
  west.repeat = true;
  west.days = WeekdaySet::FromBits(0x1f);
  StatusRecord idle;
  idle.action = ActionKind::kShutDown;
  idle.target = 46000.5;  // a stale target is not reported
  idle.seconds_left = 12;
  // The system's own words may hold anything JSON must escape.
  StatusRecord refused;
  refused.days = WeekdaySet::None();
  refused.last_outcome = "2026-12-16 23:30:05 refused: 关机: \"C:\\x\"\r\n";
  StatusRecord locked = idle;
  // Empty optionals in the policy appear as null and those with a value as plain numbers, so
  // max_postpones gives 2 and max_postpone_minutes gives null.
  locked.policy = {.locked = {"FZ", "SD"},
                   .recommended = {"Warn"},
                   .allow_stop = false,
                   .max_postpones = 2,
                   .max_postpone_minutes = std::nullopt,
                   .postpones_left = 1,
                   .require_warning = true,
                   .plan = true};
  StatusRecord no_action;
  // An empty action is written as null, but an empty day set as an empty list.
  no_action.action.reset();
  no_action.days = WeekdaySet::None();
  // Without an administrator's policy.
  const std::string no_policy =
      R"("policy":{"locked":[],"recommended":[],"allow_stop":true,"max_postpones":null,)"
      R"("max_postpone_minutes":null,"postpones_left":null,"require_warning":false,)"
      R"("plan":false}})";
  const struct {
    StatusRecord status;
    std::string json;
  } cases[] = {
      {Armed(),
       R"({"armed":true,"action":"suspend","target":"2026-12-16T23:30:05+01:00",)"
       R"("seconds_left":3605,"warn":true,"repeat":false,)"
       R"("days":["mon","tue","wed","thu","fri","sat","sun"],)"
       R"("available":["shutdown","logoff","suspend"],"last_outcome":null,"condition":null,)" +
           no_policy},
      {west,
       R"({"armed":true,"action":"force-shutdown","target":"2026-12-16T23:30:05-09:30",)"
       R"("seconds_left":3605,"warn":true,"repeat":true,"days":["mon","tue","wed","thu","fri"],)"
       R"("available":["shutdown","logoff","suspend"],"last_outcome":null,"condition":null,)" +
           no_policy},
      {idle,
       R"({"armed":false,"action":"shutdown","target":null,"seconds_left":null,)"
       R"("warn":false,"repeat":false,)"
       R"("days":["mon","tue","wed","thu","fri","sat","sun"],"available":[],"last_outcome":null,"condition":null,)" +
           no_policy},
      {no_action,
       R"({"armed":false,"action":null,"target":null,"seconds_left":null,)"
       R"("warn":false,"repeat":false,"days":[],"available":[],"last_outcome":null,"condition":null,)" +
           no_policy},
      {refused, R"({"armed":false,"action":null,"target":null,"seconds_left":null,)"
                R"("warn":false,"repeat":false,"days":[],"available":[],)"
                R"("last_outcome":"2026-12-16 23:30:05 refused: 关机: \"C:\\x\"\u000d\u000a",)"
                R"("condition":null,)" +
                    no_policy},
      {locked,
       R"({"armed":false,"action":"shutdown","target":null,"seconds_left":null,)"
       R"("warn":false,"repeat":false,)"
       R"("days":["mon","tue","wed","thu","fri","sat","sun"],"available":[],"last_outcome":null,)"
       R"("condition":null,)"
       R"("policy":{"locked":["FZ","SD"],"recommended":["Warn"],"allow_stop":false,)"
       R"("max_postpones":2,"max_postpone_minutes":null,"postpones_left":1,)"
       R"("require_warning":true,"plan":true}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusJson(c.status), c.json);
}

TEST(StatusTextTest, PlainTextAndSummary) {
  EXPECT_EQ(StatusPlain(Armed()),
            "armed: yes\naction: suspend\ntarget: 2026-12-16 23:30:05+01:00\n"
            "seconds left: 3605\nwarning: on\nrepeat: off");
  StatusRecord idle;
  idle.repeat = true;
  // A record that is not armed has no target or seconds lines, but warning and repeat are still
  // shown.
  EXPECT_EQ(StatusPlain(idle), "armed: no\naction: none\nwarning: off\nrepeat: on");
  idle.last_outcome = "2026-12-16 07:10:00 missed while the computer slept";
  EXPECT_EQ(StatusPlain(idle),
            "armed: no\naction: none\nwarning: off\nrepeat: on\n"
            "last outcome: 2026-12-16 07:10:00 missed while the computer slept");
  EXPECT_EQ(StatusSummary(Armed()), "armed: suspend at 2026-12-16 23:30:05+01:00");
  // The summary leaves out the last outcome set above.
  EXPECT_EQ(StatusSummary(idle), "not armed");
}

}  // namespace
}  // namespace kestrune

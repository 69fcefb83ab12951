#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/schedule/schedule.h"
#include "tests/reliability/sweep/sweep_world.h"

namespace kestrune::sweep {

// The invariants the sweep checks, by name.
inline constexpr const char* kRequestAfterStop = "request-after-stop";
inline constexpr const char* kFirstRequestAtTarget = "first-request-at-target";
inline constexpr const char* kBarRange = "bar-range";
inline constexpr const char* kActionIssuedFirst = "action-issued-first";
inline constexpr const char* kCountdownLine = "countdown-line";
inline constexpr const char* kTickDecisions = "tick-decisions";
inline constexpr const char* kWarningCount = "warning-count";
inline constexpr const char* kCancelStaysCancelled = "cancel-stays-cancelled";
inline constexpr const char* kNoErrorBox = "no-error-box";
inline constexpr const char* kTargetFollowsClock = "target-follows-clock";

struct Violation {
  std::string invariant;
  std::string detail;
};

struct SweepCounts {
  std::uint64_t armings = 0;
  std::uint64_t main_ticks = 0;
  std::uint64_t warning_ticks = 0;
  std::uint64_t late_stops = 0;
  std::uint64_t hand_overs = 0;
  std::uint64_t user_stops = 0;
  std::uint64_t cancels = 0;
  std::uint64_t requests = 0;
  std::uint64_t first_requests_checked = 0;
};

// Watches one running program from outside, through the timer hooks, the
// power requests and the controls, and checks every tick and every request
// against what the program is required to do. It keeps its own account of
// whether a schedule or a warning count is live, fed by what the user does.
class Oracle : private ScheduleListener {
 public:
  explicit Oracle(SweepWorld& world);

  // The user's Stop click ran (the button was usable).
  void UserStopped();
  // The user's Cancel click ran; `armings_before` counts armings before the
  // activation that follows it.
  void UserCancelled();
  void ActivationAfterCancel(std::uint64_t armings_before);
  // Any event that ran on the program: an error box is a fault of its own.
  void AfterEvent(const std::string& event);
  // The program has had time to finish everything it started.
  void Finish();

  const SweepCounts& counts() const { return counts_; }
  const std::vector<Violation>& violations() const { return violations_; }
  // One line per tick and request, for a trace of a single schedule.
  std::vector<std::string>& journal() { return journal_; }
  bool journaling = false;

 private:
  void BeforeTick(const Timer* timer);
  void AfterTick(const Timer* timer);
  void TimerSet(const Timer* timer, bool enabled);
  void Request(const char* what);
  void AfterMainTick();
  void AfterWarningTick();
  void Fail(const char* invariant, const std::string& detail);
  void Note(const std::string& line);

  SweepWorld& world_;
  SweepCounts counts_;
  std::vector<Violation> violations_;
  std::vector<std::string> journal_;
  std::size_t error_boxes_seen_ = 0;

  // What the user and the program have started and not yet ended.
  bool schedule_live_ = false;
  bool count_live_ = false;
  // The warning window's count: opened with `count_seconds_`, ticked so often.
  bool count_open_ = false;
  std::int32_t count_seconds_ = 0;
  std::pair<std::string, std::string> count_words_;
  std::string CountLine(std::int32_t seconds) const {
    return count_words_.first + std::to_string(seconds) + count_words_.second;
  }
  int count_ticks_ = 0;
  // An arming with the warning off whose first tick at or after its target is
  // still to come.
  bool first_pending_ = false;
  DateTime first_target_ = 0;
  // The arming now live has made its request: no tick may make another.
  bool arming_requested_ = false;

  // What the armed plan's moment is required to be at a tick: a countdown
  // keeps its UTC moment whatever the zone does, a one-off moment its
  // wall-clock reading, a daily one that too until the zone is replaced.
  DateTime RequiredTarget(DateTime program_target);
  // Any arming, also one over a running schedule (the daily re-arm at an
  // activation), records what the rules require of its moment.
  void ScheduleChanged() override;
  void ScheduleTicked(DateTime) override {}
  void RecordArming();
  Subscription schedule_changes_;
  enum class Armed { kCountdown, kOnce, kDaily };
  Armed armed_ = Armed::kOnce;
  std::int64_t due_utc_ms_ = 0;
  DateTime armed_target_ = 0;
  std::int64_t time_of_day_ms_ = 0;
  int zone_replacements_seen_ = 0;
  int offset_seen_ = 0;

  // The tick now running, as it was when it began.
  const Timer* ticking_ = nullptr;
  DateTime tick_now_ = 0;
  DateTime tick_target_ = 0;
  bool tick_warn_ = false;
  bool tick_action_valid_ = false;
  // The warning's words before and after the seconds, for the action armed.
  std::pair<std::string, std::string> tick_words_;
  std::string tick_name_;
  bool tick_schedule_live_ = false;
  bool tick_count_live_ = false;
  std::uint64_t tick_requests_ = 0;
  bool tick_hand_over_ = false;
  std::int32_t tick_seconds_left_ = 0;

  Subscription bar_changes_;
};

}  // namespace kestrune::sweep

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/action_kind.h"
#include "core/base/date_time.h"
#include "core/base/date_time_text.h"
#include "core/base/second_ticker.h"
#include "core/base/subscription.h"
#include "core/base/timer.h"
#include "core/base/user_texts.h"
#include "core/conditions/condition_sources.h"
#include "core/conditions/condition_watch.h"
#include "core/conditions/no_condition_sources.h"
#include "core/schedule/plan.h"
#include "core/schedule/trigger.h"
#include "core/settings/policy.h"

namespace kestrune {

class Dialogs;
class PowerRequests;

// Runs one event with the program's error handling: an error that leaves it
// is shown in the error box and the program goes on.
using EventDispatcher = std::function<void(const std::function<void()>&)>;

// What the warning window tells the schedule.
class WarningOwner {
 public:
  // The count reached zero: the action is due now.
  virtual void OnWarningElapsed() = 0;
  // The user cancelled: the schedule stops and the main window comes back.
  virtual void OnWarningCancelled() = 0;
  // The user asked for `minutes` more: the target moves and the count ends.
  virtual void OnWarningPostponed(std::int32_t minutes) = 0;
  // The words the warning window shows, in the program's language.
  virtual UserTexts Words() const = 0;
  // Whether the user may cancel or postpone the count that opens now.
  virtual bool MayCancel() const { return true; }
  virtual bool MayPostpone() const { return true; }

 protected:
  ~WarningOwner() = default;
};

// What the schedule asks of the warning window.
class WarningDisplay {
 public:
  // Opens the window counting down from `seconds_left` (0: nothing left)
  // to the request of `action`.
  virtual void OpenCount(std::int32_t seconds_left, ActionKind action) = 0;
  // Ends a count that is open, with no request and no word to the owner, and
  // hides the window.
  virtual void CloseCount() = 0;

 protected:
  ~WarningDisplay() = default;
};

// Told on the GUI thread of the schedule's changes, for parts outside the
// window that follow it (a command service, the heads-up notice).
class ScheduleListener {
 public:
  // Armed (also re-armed daily or postponed), stopped in any way, or the
  // warning's count made the request: read Status() for the new state.
  virtual void ScheduleChanged() = 0;
  // Each second of the main tick while armed, after the tick's own work.
  virtual void ScheduleTicked(DateTime now) = 0;

 protected:
  ~ScheduleListener() = default;
};

// Shows the schedule: the window's panes and buttons, the tray. Told in the
// order the look changes.
class ScheduleView {
 public:
  // Armed: the running look with the target, and the program to the tray.
  virtual void ShowArmed() = 0;
  // Back to idle.
  virtual void ShowIdle() = 0;
  // The target moved (postponed, or the clock's zone changed).
  virtual void ShowTarget() = 0;
  // The line of the time left, each tick.
  virtual void ShowLine(const std::string& line) = 0;
  // The warning window counts the last seconds: the main window gives way.
  virtual void ShowWarningOpened() = 0;
  // The user cancelled the warning: the main window comes back.
  virtual void ShowWarningCancelled() = 0;

 protected:
  ~ScheduleView() = default;
};

// What a caller outside the window (a command line, a test) may read.
struct ScheduleStatus {
  bool armed = false;
  ActionKind action = ActionKind::kShutDown;
  // None for a plan whose moment is not known.
  std::optional<DateTime> target;
  // The offset from UTC the target is counted in, where it is not the zone's
  // offset at that wall-clock time (a countdown across a change of summer
  // time).
  std::optional<int> target_utc_offset_minutes;
  std::int64_t seconds_left = 0;  // 0 when idle, due or with no moment
  bool warn = false;
  bool repeat_daily = false;
  WeekdaySet days = WeekdaySet::EveryDay();
  // How far each condition of an armed condition plan has come.
  std::vector<ConditionProgress> conditions;
};

enum class PostponeResult {
  kMoved,
  kNotArmed,
  // The new moment would lie past the last day the date texts hold.
  kBeyondLastDay,
  // The administrator's limits: this occurrence has had its postpones, or
  // the postpone is longer than one may be.
  kNoPostponeLeft,
  kTooLong,
};

// What an arming came to. A daily moment names the day it was armed for.
struct ArmResult {
  bool armed = false;
  DateTime day = 0;
};

struct ScheduleServices {
  Clock& clock;
  TimerFactory& timers;
  // The words the schedule shows, in the program's language.
  const UserTexts& user_texts;
  Dialogs& dialogs;
  PowerRequests& power;
  EventDispatcher dispatch;
  // What conditions are read from; none: no condition can be watched, and a
  // condition plan is refused.
  std::optional<ConditionSources> conditions = std::nullopt;
};

// Arming, stopping, the once-a-second tick and the requests it makes: the
// schedule arms the plan it is given, tells its view how it looks, and hands
// the last seconds to the warning window.
class Schedule : public WarningOwner {
 public:
  explicit Schedule(ScheduleServices services);

  void AttachWarning(WarningDisplay& warning) { warning_ = &warning; }
  // The listener is told for as long as the returned handle is kept.
  Subscription AddListener(ScheduleListener& listener);
  // The same for a view of the schedule.
  Subscription AddView(ScheduleView& view);

  // Arms `plan`, or says in a box why not (a moment passed or one the clock
  // skips that day).
  ArmResult Arm(const Plan& plan);
  // The options that count while idle (the shut-down-now button's action,
  // what Status reports) and, for the warning, while armed.
  void SetAction(ActionKind action) { plan_.action = action; }
  void SetWarn(bool warn) { plan_.warn = warn; }
  void SetRepeat(bool repeat) { plan_.repeat = repeat; }
  void SetDays(WeekdaySet days) { plan_.days = days; }
  // The stop button: back to idle. A warning that counts ends as its Cancel
  // would end it: nothing is requested and nothing re-arms on activation.
  void Stop();
  // Moves an armed target `minutes` later (from now when the target has come
  // already), keeping the action and options; an open warning closes and the
  // count starts again at the new target.
  PostponeResult Postpone(std::int32_t minutes);
  // What the administrator lets the user do with an armed plan: counted from
  // the next arming on, as each occurrence has its own postpones.
  void SetLimits(const PolicyLimits& limits) { limits_ = limits; }
  const PolicyLimits& Limits() const { return limits_; }
  // Postpones left for the armed occurrence; none: no limit.
  std::optional<std::int32_t> PostponesLeft() const;
  void OnTick();
  // Makes the chosen action's request at once, whatever the arming did.
  void ShutDownNow();
  void ScreenOff();

  ScheduleStatus Status() const;
  // The moment of the plan armed last; 0 before the first arming or for a
  // plan whose moment is not known (Status tells the two apart).
  DateTime Target() const;
  // The name of the kind armed, as the status bar shows it.
  const std::string& ActionName() const { return action_name_; }
  // Set by the first request: the end-of-session query then passes without asking.
  bool ActionIssued() const { return action_issued_; }
  // Nothing in the program clears it; a fixture that checks every request sets
  // it clears it in between.
  void ClearActionIssued() { action_issued_ = false; }
  // How the plan armed last says when it is due.
  Timing ArmedTiming() const { return plan_.timing; }
  // The armed plan's own request has been made (taken or refused), for its
  // present target; a new arming or a postpone clears it.
  bool ArmingRequested() const { return arming_request_taken_ || arming_refusals_ > 0; }
  // The user cancelled the last warning; cleared by the next arming.
  bool WarningCancelled() const { return warning_cancelled_; }
  const Timer& TickTimer() const { return tick_timer_->PlatformTimer(); }

  void OnWarningElapsed() override;
  void OnWarningCancelled() override;
  void OnWarningPostponed(std::int32_t minutes) override;
  UserTexts Words() const override { return services_.user_texts; }
  bool MayCancel() const override { return limits_.allow_stop; }
  bool MayPostpone() const override { return PostponesLeft() != 0; }
  // The warning window counts the last seconds.
  bool WarningOpen() const { return warning_open_; }

 private:
  // The idle look and no tick; a warning that counts goes on. A target passed
  // long ago ends this way.
  void GoIdle();
  void TellChanged();
  template <typename Tell>
  void TellViews(const Tell& tell) {
    views_.ForEach([&tell](ScheduleView* view) { tell(*view); });
  }
  // False, with the box that says so, for a moment past the last day the date
  // texts hold.
  bool Held(DateTime moment);
  // What says when `plan` is due, or null with the box that says why it
  // cannot be armed. `day` is set to the day a daily moment comes on.
  std::unique_ptr<Trigger> TriggerFor(const Plan& plan, DateTime& day);
  // The armed plan's request when it is due. Each tick of the firing window
  // finds it due, so only the first is sent; one refused at once is tried
  // once more, as the system may take it a second later, unless a second
  // later could not change it (a command that cannot start).
  void RequestForArming();
  // A new target: its request is still to be made.
  void ResetArmingRequest();

  // The trigger of a condition plan, or null with the box that says why not.
  std::unique_ptr<Trigger> ConditionTriggerFor(const Plan& plan);
  // A source told of news between ticks: the tick reads it at once.
  void OnConditionNews();

  Plan plan_;
  ScheduleServices services_;
  NoConditionSources no_condition_sources_;
  WarningDisplay* warning_ = nullptr;
  SubscriberList<ScheduleListener*> listeners_;
  SubscriberList<ScheduleView*> views_;
  std::unique_ptr<SecondTicker> tick_timer_;
  std::unique_ptr<Trigger> trigger_;
  std::string action_name_;
  bool action_issued_ = false;
  bool arming_request_taken_ = false;
  int arming_refusals_ = 0;
  bool warning_cancelled_ = false;
  bool warning_open_ = false;
  PolicyLimits limits_;
  std::int32_t postpones_ = 0;
};

}  // namespace kestrune

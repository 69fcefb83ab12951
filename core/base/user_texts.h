#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/base/language.h"

namespace kestrune {

// Every text the program shows, by what it says. Each language's catalogue
// has one entry per text, in this order (checked when it compiles).
enum class Text {
  // The main window's caption; "$V$" stands for the version.
  kWindowCaption,
  // Captions of the main window's controls.
  kTimingGroup,
  kTimingModeLabel,
  kDateModeButton,
  kCountdownModeButton,
  kRepeatBox,
  kDateLabel,
  kTimeLabel,
  kMinutesLabel,
  kActionGroup,
  kShutDownButton,
  kLogOffButton,
  kRestartButton,
  kForcedShutDownButton,
  kSuspendButton,
  kHibernateButton,
  kLockButton,
  kRunCommandButton,
  kStartAtLogonBox,
  kWarnBox,
  kScreenOffButton,
  kScreenOffUnavailable,  // the disabled screen-off button's hint
  kStartButton,
  kStopButton,
  kShutDownNowButton,
  kUpdateButton,
  kHelpPane,
  kHomePane,
  // The day toggles of a repeated moment, Monday first: one short caption
  // each, and the name assistive technology reads.
  kMondayToggle,
  kTuesdayToggle,
  kWednesdayToggle,
  kThursdayToggle,
  kFridayToggle,
  kSaturdayToggle,
  kSundayToggle,
  kMondayName,
  kTuesdayName,
  kWednesdayName,
  kThursdayName,
  kFridayName,
  kSaturdayName,
  kSundayName,
  // The run-a-command row: the program, the button that picks it (and its
  // spoken name), the arguments.
  kCommandLabel,
  kCommandBrowseButton,
  kCommandBrowseName,
  kCommandArgsLabel,
  // The third timing choice and its condition rows: each condition's box,
  // the name an editor beside it is read out by, and the units shown.
  kConditionModeButton,
  kWaitProgramBox,
  kWaitProgramName,
  kWaitAwayBox,
  kAwayMinutesName,
  kWaitMinutesUnit,
  kWaitPlaybackBox,
  kWaitQuietBox,
  kQuietMinutesName,
  kQuietCpuLabel,
  kQuietCpuName,
  kQuietNetworkLabel,
  kQuietNetworkName,
  // The actions as the status bar, the countdown line and the notice name them.
  kActionShutDown,
  kActionLogOff,
  kActionRestart,
  kActionForcedShutDown,
  kActionSuspend,
  kActionHibernate,
  kActionLock,
  kActionRunCommand,
  // The state pane, the boxes, the countdown line and the tray.
  kIdle,
  kRunning,
  kConfirmExit,
  kTooShort,
  kExpired,
  // A moment the clock jumps over that day (summer time begins).
  kSkippedMoment,
  // A repeated moment with every day of the week turned off.
  kNoDayChosen,
  // A target after the last day the date texts can hold.
  kBeyondLastDay,
  // Arming refused: the system does not offer the action on this computer.
  kCannotShutDown,
  kCannotRestart,
  kNoStandby,
  kNoHibernation,
  kCannotLock,
  // The command to run is not set, names no program that can be started, or
  // its arguments do not split (a quote left open).
  kNoCommand,
  // Armed, with the note that the system will ask for a password at the moment.
  kPasswordAtMoment,
  // "%1" the action, "%2" hours, "%3" minutes, "%4" seconds left.
  kCountdownLine,
  kTrayTitle,
  kTrayShow,
  kTrayExit,
  // The warning window: before and after the seconds left.
  kWarningBefore,
  kWarningAfter,
  kCancel,
  // "%1": the snooze minutes.
  kPostpone,
  // The heads-up notice: "%1" the moment, "%2" the action.
  kNoticeSummary,
  kNoticeBody,
  // The notice's own action: bring the program's window back.
  kNoticeShow,
  // The warning window's line and the heads-up notice's body for the actions
  // that close nothing: locking the screen, and running the user's command
  // ("%1" its program's file name).
  kLockWarningBefore,
  kLockWarningAfter,
  kLockNoticeBody,
  kCommandWarningBefore,
  kCommandWarningAfter,
  kCommandNoticeBody,
  // After the programs that block a forced shutdown.
  kBlockersOverridden,
  // Ticking start at logon while the system itself has turned the entry off.
  kStartAtLogonDisabledBySystem,
  // The notice of a power request the system refused: "%1" the action in the
  // summary, the system's reason in the body.
  kRequestRefusedSummary,
  kRequestRefusedBody,
  // The notice of a moment that passed while the computer slept: "%1" the
  // action and "%2" its moment in the summary, "%3" when the computer woke in
  // the body.
  kMissedSummary,
  kMissedBody,
  // The hint of an action's radio button the computer does not offer.
  kNoStandbyHint,
  kNoHibernationHint,
  // The notice that the power settings let no timer wake the computer: "%1"
  // the action in the body.
  kWakeTimersOffSummary,
  kWakeTimersOffBody,
  // What a condition plan awaits, in the countdown line and the tray hint;
  // several are joined by kConditionJoin. "%1" the executable's name or the
  // process id.
  kAwaitProgram,
  kAwaitProcess,
  // "%1" whole minutes held so far, "%2" the minutes needed.
  kAwaitAway,
  // "%1" the limits, joined by kLimitJoin; "%2" and "%3" as above.
  kAwaitQuiet,
  // The quiet limits: "%1" the percent with its sign, the KB/s or MB/s.
  kQuietCpuLimit,
  kQuietNetworkLimit,
  kQuietDiskLimit,
  kLimitJoin,
  kAwaitPlayback,
  kConditionJoin,
  // Everything awaited holds: the action comes now.
  kConditionsMet,
  // Postponed: "%1" minutes and "%2" seconds until the conditions count again.
  kConditionsPostponed,
  // The status bar's target of a plan that waits for conditions.
  kTargetOnConditions,
  // Arming refused: nothing to wait for, or a condition that cannot be
  // watched here. "%1" the program.
  kNoConditionChosen,
  kNoProgramGiven,
  kProgramNotRunning,
  kProcessNotRunning,
  kNoIdleTime,
  kNoQuietLimit,
  // "%1" what cannot be counted: one of the three below.
  kNoActivityCounters,
  kProcessorCounters,
  kNetworkCounters,
  kDiskCounters,
  kNoPlaybackState,
  kNothingPlaying,
  // The hint of a control the administrator's policy locks, and what the
  // program says when the policy refuses a stop or a postpone.
  kSetByAdministrator,
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::kSetByAdministrator) + 1;

// One language's texts. Cheap to copy; the catalogues live for the whole run.
class UserTexts {
 public:
  explicit UserTexts(Language language = Language::kSimplifiedChinese);

  Language GetLanguage() const { return language_; }
  const char* operator[](Text id) const;

 private:
  Language language_;
  const char* const* catalogue_;
};

// The text with "%1", "%2", ... replaced by the arguments in order.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments);

}  // namespace kestrune

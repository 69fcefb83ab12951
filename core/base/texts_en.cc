// English, for everyone else.
#include "core/base/text_catalogue.h"

namespace kestrune {
namespace {

// Row order has to match Text, since a row's position becomes its index in the finished table. The
// number in a %n marker names the value, not its place in the sentence: kNoticeSummary puts %2
// before %1 here, while the Chinese catalogues put %1 first, so a translation may reorder markers
// but not renumber them. kWarningBefore ends and kWarningAfter begins with a blank, because the
// two read as one sentence around a number. Long texts are split into adjacent literals that the
// compiler joins, so the blank at the end of a piece keeps two words apart.
constexpr CatalogueEntry kEntries[] = {
    {Text::kWindowCaption, "NivoKestrune V$V$ (Shutdown Timer)"},
    {Text::kTimingGroup, "When"},
    {Text::kTimingModeLabel, "Timing:"},
    {Text::kDateModeButton, "At a time"},
    {Text::kCountdownModeButton, "Countdown"},
    {Text::kRepeatBox, "Every day"},
    {Text::kDateLabel, "Date:"},
    {Text::kTimeLabel, "Time:"},
    {Text::kMinutesLabel, "minutes later, run the action"},
    {Text::kActionGroup, "Action"},
    {Text::kShutDownButton, "Shut down"},
    {Text::kLogOffButton, "Log off"},
    {Text::kRestartButton, "Restart"},
    {Text::kForcedShutDownButton, "Force shut down"},
    {Text::kSuspendButton, "Standby"},
    {Text::kHibernateButton, "Hibernate"},
    {Text::kStartAtLogonBox, "Run at logon"},
    {Text::kWarnBox, "30-second warning"},
    {Text::kScreenOffButton, "Turn off screen"},
    {Text::kScreenOffUnavailable, "Turning off the screen is not possible in this session"},
    {Text::kStartButton, "Start"},
    {Text::kStopButton, "Stop"},
    {Text::kShutDownNowButton, "Shut down now"},
    {Text::kUpdateButton, "Update"},
    {Text::kHelpPane, "Help"},
    {Text::kHomePane, "Home page"},
    {Text::kActionShutDown, "Shut down"},
    {Text::kActionLogOff, "Log off"},
    {Text::kActionRestart, "Restart"},
    {Text::kActionForcedShutDown, "Forced shutdown"},
    {Text::kActionSuspend, "Suspend"},
    {Text::kActionHibernate, "Hibernate"},
    {Text::kIdle, "Nothing scheduled"},
    {Text::kRunning, "Scheduled..."},
    {Text::kConfirmExit, "Do you really want to quit the shutdown timer?"},
    {Text::kTooShort,
     "Your settings could shut the system down right after it starts. Please set the countdown "
     "to more than 5 minutes!"},
    {Text::kExpired, "The time you set has already passed!"},
    {Text::kSkippedMoment,
     "The time you set does not exist on that day: the clock skips it for daylight saving time!"},
    {Text::kNoDayChosen, "No day of the week is chosen: turn on at least one day!"},
    {Text::kBeyondLastDay,
     "The time you set lies after 31 December 9999, the last day the program can show!"},
    {Text::kCannotShutDown,
     "This computer does not allow the program to shut it down; the plan is not armed."},
    {Text::kCannotRestart,
     "This computer does not allow the program to restart it; the plan is not armed."},
    {Text::kNoStandby,
     "This computer has no standby; it would hibernate or do nothing. The plan is not armed."},
    {Text::kNoHibernation,
     "This computer has hibernation turned off; it would do nothing. The plan is not armed."},
    {Text::kPasswordAtMoment,
     "Armed. The system will ask for a password at that moment; unattended, nothing will happen."},
    {Text::kCountdownLine, "%1 in %2 h %3 min %4 s"},
    {Text::kTrayTitle, "NivoKestrune (Shutdown Timer)"},
    {Text::kTrayShow, "&Show"},
    {Text::kTrayExit, "E&xit"},
    {Text::kWarningBefore, "Shutting down in "},
    {Text::kWarningAfter, " s. Please save your unsaved files..."},
    {Text::kCancel, "Cancel"},
    {Text::kPostpone, "Postpone %1 min"},
    {Text::kNoticeSummary, "%2 at %1"},
    {Text::kNoticeBody, "Please save your unsaved files..."},
    {Text::kNoticeShow, "Show Kestrune"},
    {Text::kBlockersOverridden, "(will be forced to close)"},
    {Text::kStartAtLogonDisabledBySystem,
     "Windows has turned off starting this program at logon (Startup apps). Turn it back on in the "
     "settings page that opens now."},
    {Text::kRequestRefusedSummary, "%1 did not happen"},
    {Text::kRequestRefusedBody, "The system refused it: %1"},
    {Text::kMissedSummary, "%1 planned for %2 was missed"},
    {Text::kMissedBody, "The computer was asleep until %3."},
};
// The size is compared first, so a dropped row fails before any id is looked at; after that each
// id must equal its index. With the first two rows swapped, index 0 would hold kTimingGroup, whose
// value is 1, and the build would stop. Only ids and emptiness are tested, so the %n markers have
// to be kept in step with the other languages by hand.
static_assert(IsCompleteCatalogue(kEntries));

}  // namespace

// A const at namespace scope is normally private to its file; the extern declaration in
// text_catalogue.h is what makes this table visible to others, so that include has to stay. The
// ids are dropped here and only the pointers are kept.
const std::array<const char*, kTextCount> kEnglishTexts = CatalogueTexts(kEntries);

}  // namespace kestrune

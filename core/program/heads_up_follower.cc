/*
 * Translates schedule changes into calls on the heads-up notices. Every change reads the whole
 * status afresh, then either withdraws the notice or sets it for the current target, and ticks
 * only pass the time on.
 */
#include "core/program/heads_up_follower.h"

#include "core/alerts/action_words.h"
#include "core/schedule/postpone.h"

namespace kestrune {

HeadsUpFollower::HeadsUpFollower(Schedule& schedule, const AlertSettings& settings, Clock& clock,
                                 Notifier& notifier, const LocaleFormats& locale,
                                 const UserTexts& texts, std::function<std::string()> program)
    : schedule_(schedule),
      settings_(settings),
      clock_(clock),
      texts_(texts),
      program_(std::move(program)),
      notices_(notifier, locale, texts),
      schedule_changes_(schedule_.AddListener(*this)) {
  // A schedule armed before the notifier came gets its notice as well.
  ScheduleChanged();
}

void HeadsUpFollower::ScheduleChanged() {
  const ScheduleStatus status = schedule_.Status();
  // A plan that waits on conditions alone has no moment to announce, so it is treated like a
  // stopped one.
  if (!status.armed || !status.target) {
    notices_.Disarmed();
    return;
  }
  // What the user may do with this plan is told before the notice is set for it.
  notices_.Offer(schedule_.MayPostpone(), schedule_.MayCancel());
  const std::string body = WordsOf(status.action, program_ ? program_() : "", texts_).notice_body;
  notices_.Armed(*status.target, schedule_.ActionName(), body, settings_.notify_minutes,
                 PostponeMinutes(settings_.snooze_minutes, schedule_.Limits()), clock_.Now());
}

void HeadsUpFollower::ScheduleTicked(DateTime now) {
  notices_.Tick(now);
}

}  // namespace kestrune

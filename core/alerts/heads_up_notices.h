#pragma once

#include <cstdint>
#include <string>

#include "core/alerts/heads_up_schedule.h"
#include "core/alerts/notifier.h"
#include "core/base/date_time.h"
#include "core/base/locale_formats.h"
#include "core/base/user_texts.h"

namespace kestrune {

// The heads-up notice of the armed schedule: its moment kept by a
// HeadsUpSchedule, its text made when it is shown, the desktop reached
// through a Notifier.
class HeadsUpNotices {
 public:
  HeadsUpNotices(Notifier& notifier, const LocaleFormats& locale, UserTexts texts);

  // At every arming, also a daily re-arm and a postpone. A schedule whose
  // action has no name requests nothing, so it gets no notice either.
  // `body`: what the action means for the user's work (WordsOf).
  void Armed(DateTime target, const std::string& action_name, const std::string& body,
             std::int32_t notify_minutes, std::int32_t snooze_minutes, DateTime now);
  // Which of its two actions the notice offers; both until told otherwise.
  // The administrator's policy may take either away.
  void Offer(bool postpone, bool cancel) {
    offer_postpone_ = postpone;
    offer_cancel_ = cancel;
  }
  // At every stop, cancel, and a schedule that gave up.
  void Disarmed();
  // Once a second while armed, the warning's count included.
  void Tick(DateTime now);
  // The notifier's on_closed.
  void Dismissed();

  const HeadsUpSchedule& Schedule() const { return schedule_; }

 private:
  void Apply(HeadsUpStep step, DateTime now);

  Notifier& notifier_;
  const LocaleFormats& locale_;
  UserTexts texts_;
  HeadsUpSchedule schedule_;
  DateTime target_ = 0;
  std::string action_name_;
  std::string body_;
  std::int32_t snooze_minutes_ = 0;
  bool offer_postpone_ = true;
  bool offer_cancel_ = true;
};

}  // namespace kestrune

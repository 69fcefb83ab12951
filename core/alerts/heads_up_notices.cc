#include "core/alerts/heads_up_notices.h"

#include "core/alerts/notice_text.h"

namespace kestrune {

HeadsUpNotices::HeadsUpNotices(Notifier& notifier, const LocaleFormats& locale, UserTexts texts)
    : notifier_(notifier), locale_(locale), texts_(texts) {}

void HeadsUpNotices::Armed(DateTime target, const std::string& action_name, const std::string& body,
                           std::int32_t notify_minutes, std::int32_t snooze_minutes, DateTime now) {
  if (action_name.empty()) {
    Disarmed();
    return;
  }
  target_ = target;
  action_name_ = action_name;
  body_ = body;
  snooze_minutes_ = snooze_minutes;
  Apply(schedule_.Arm(target, notify_minutes, now), now);
}

void HeadsUpNotices::Disarmed() {
  // The 0 is never read, since Disarm yields only kWithdraw or kNothing.
  Apply(schedule_.Disarm(), 0);
}

void HeadsUpNotices::Tick(DateTime now) {
  Apply(schedule_.Tick(now), now);
}

void HeadsUpNotices::Dismissed() {
  schedule_.Dismissed();
}

void HeadsUpNotices::Apply(HeadsUpStep step, DateTime now) {
  switch (step) {
    case HeadsUpStep::kShow: {
      Notice notice =
          HeadsUpNotice(target_, now, action_name_, body_, snooze_minutes_, locale_, texts_);
      // An empty caption leaves the action out.
      if (!offer_postpone_) notice.postpone_label.clear();
      if (!offer_cancel_) notice.cancel_label.clear();
      notifier_.Show(notice);
      break;
    }
    case HeadsUpStep::kWithdraw:
      notifier_.Withdraw();
      break;
    case HeadsUpStep::kNothing:
      break;
  }
}

}  // namespace kestrune

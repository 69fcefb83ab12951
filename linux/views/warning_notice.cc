#include "linux/views/warning_notice.h"

#include "core/program/main_form.h"
#include "core/schedule/warning_form.h"

namespace kestrune {

WarningNotice::WarningNotice(WarningForm& warning, MainForm& main, Notifier& notifier)
    : warning_(warning), main_(main), notifier_(notifier) {
  window_changes_ = warning_.window.Subscribe([this](const Control&) { Sync(); });
  Sync();
}

void WarningNotice::Sync() {
  if (warning_.window.Visible() == shown_) return;
  shown_ = warning_.window.Visible();
  if (!shown_) {
    notifier_.Withdraw();
    return;
  }
  // The line as the count opens it: what happens, and in how many seconds.
  // The notice is not kept counting; the window does that.
  // A button the administrator's policy disabled is no action of the notice.
  auto offered = [](const Button& button) { return button.Enabled() ? button.Caption() : ""; };
  notifier_.Show({warning_.seconds_label.Caption(), warning_.blocking_label.Caption(),
                  offered(warning_.postpone_button), offered(warning_.cancel_button),
                  main_.Words()[Text::kNoticeShow]});
}

void WarningNotice::OnAction(NoticeAction action) {
  main_.Dispatch([this, action] {
    if (!warning_.window.Visible()) return;
    switch (action) {
      case NoticeAction::kPostpone:
        warning_.OnPostpone();
        break;
      case NoticeAction::kCancel:
        warning_.OnCancel();
        break;
      case NoticeAction::kOpen:
        // A click on the notice: the warning itself to the front, where the
        // count and its buttons are.
        warning_.window.Show();
        break;
    }
  });
}

}  // namespace kestrune

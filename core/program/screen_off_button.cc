/*
 * Enables the screen-off button only while the power service reports low power for the display as
 * available; otherwise its hint says why.
 */
#include "core/base/user_texts.h"
#include "core/power/power_requests.h"
#include "core/program/main_form.h"

namespace kestrune {

void MainForm::ShowScreenOffAvailability() {
  const ScreenOffAvailability availability = services_.power.DisplayLowPowerAvailability();
  screen_off_button.SetEnabled(availability.available);
  screen_off_button.SetHint(availability.available ? "" : user_texts_[Text::kScreenOffUnavailable]);
}

}  // namespace kestrune

/*
 * Builds the main window around the services it is given. The constructor keeps them, creates the
 * tick and clock timers and then binds the controls and the tray icon to the handlers. Timer
 * events reach their handlers through Dispatch, which turns an exception into an error box, while
 * the clock pane is refreshed by its own timer, switched with the pane's visibility.
 */
#include "core/schedule/form_kestrune.h"

#include <exception>

#include "core/program/command_line.h"
#include "core/program/dialogs.h"
#include "core/schedule/action_table.h"
#include "core/schedule/form_warn.h"
#include "core/settings/settings_location.h"

namespace kestrune {
namespace {

constexpr int kTickIntervalMs = 1000;
constexpr int kClockIntervalMs = 500;

}  // namespace

// Apart from the moved strings and arguments, the services are kept as references or a pointer, so
// those objects must outlive the form.
TFormKestrune::TFormKestrune(KestruneServices services)
    : MainWindowControls(services.locale),
      TrayIcon1(services.application),
      clock_(services.clock),
      timers_(services.timers),
      locale_(services.locale),
      dialogs_(services.dialogs),
      power_(services.power),
      startup_list_(services.startup_list),
      shell_(services.shell),
      files_(services.files),
      settings_location_(services.settings_location),
      application_(services.application),
      executable_path_(std::move(services.executable_path)),
      arguments_(std::move(services.arguments)),
      profile_codec_(services.profile_codec),
      texts_(services.locale) {
  Timer1 = timers_.CreateTimer(kTickIntervalMs, [this] { Dispatch([this] { Timer1Timer(); }); });
  ClockTimer =
      timers_.CreateTimer(kClockIntervalMs, [this] { Dispatch([this] { UpdateClockPane(); }); });
  WireHandlers();
}

TFormKestrune::~TFormKestrune() = default;

// The handlers capture this, so the form must stay at its address while they can still be called.
void TFormKestrune::WireHandlers() {
  CBAutoRun.OnClick = [this](Control&) { CBAutoRunClick(); };
  RBDateTime.OnClick = [this](Control&) { RBDateTimeClick(); };
  RBDe.OnClick = [this](Control&) { RBDateTimeClick(); };
  CBRepeat.OnClick = [this](Control&) { CBRepeatClick(); };
  DateTimePicker1.OnChange = [this](Control&) { DateTimePicker1Change(); };
  DateTimePicker2.OnChange = [this](Control&) { DateTimePicker2Change(); };
  RZFenZhong.OnChange = [this](Control&) { RZFenZhongChange(); };
  // One handler serves the whole table. The kind is copied into the lambda, and a row added to the
  // table is wired here without further code.
  for (const ActionEntry& action : ActionTable()) {
    (this->*action.button).OnClick = [this, kind = action.kind](Control&) {
      RBShutdownClick(kind);
    };
  }
  CBWarn.OnClick = [this](Control&) { CBWarnClick(); };
  BTNCloseScreen.OnClick = [this](Control&) { BTNCloseScreenClick(); };
  BTNStart.OnClick = [this](Control&) { BTNStartClick(); };
  BTNStop.OnClick = [this](Control&) { BTNStopClick(); };
  BTNAtOnce.OnClick = [this](Control&) { BTNAtOnceClick(); };
  BTNUpdate.OnClick = [this](Control&) { BTNUpdateClick(); };
  RzGlyphStatus1.OnClick = [this](Control&) { RzGlyphStatus1Click(); };
  RzGlyphStatus2.OnClick = [this](Control&) { RzGlyphStatus2Click(); };
  TrayIcon1.OnRestoreApp = [this] { TrayIconRestoreApp(); };
}

void TFormKestrune::Dispatch(const std::function<void()>& event) {
  // Only exceptions derived from std::exception are caught; anything else passes on to the caller.
  try {
    event();
  } catch (const std::exception& error) {
    dialogs_.ShowError(ErrorBoxText(error.what()));
  }
}

std::string TFormKestrune::SettingsPath() const {
  return settings_location_.SettingsPath(AppPath);
}

void TFormKestrune::SetClockPaneShown(bool shown) {
  // Refreshed before the timer runs, or the pane would show an old time until the first interval
  // of 500 ms has passed.
  if (shown) UpdateClockPane();
  ClockTimer->SetEnabled(shown);
}

void TFormKestrune::UpdateClockPane() {
  RzClockStatus2.SetCaption(texts_.DateTimeToText(clock_.Now()));
}

}  // namespace kestrune

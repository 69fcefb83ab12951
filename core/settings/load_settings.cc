#include <exception>

#include "core/program/command_line.h"
#include "core/base/error.h"
#include "core/schedule/form_kestrune.h"
#include "core/settings/profile.h"
#include "core/program/dialogs.h"

namespace kestrune {
namespace {

constexpr const char* kSectionCB = "CB";
constexpr const char* kSectionSet = "Set";

}  // namespace

void TFormKestrune::LoadSettings() {
  ProfileFile ini(files_, SettingsPath(), profile_codec_);

  AutoRun = ini.ReadBool(kSectionCB, "AutoRun", false);
  DateMode = ini.ReadBool(kSectionCB, "RBFS", true);
  RepeatRun = ini.ReadBool(kSectionCB, "CBCF", false);
  ShutDate = ini.ReadString(kSectionSet, "RQ", texts_.DateToText(clock_.Now()));
  ShutTime = ini.ReadString(kSectionSet, "SJ", texts_.TimeToText(clock_.Now()));
  Minutes = ini.ReadInteger(kSectionSet, "FZ", 30);
  Action = ini.ReadInteger(kSectionSet, "SD", 1);
  Warn = ini.ReadBool(kSectionCB, "Warn", false);

  CBAutoRun.SetChecked(AutoRun);
  if (DateMode) {
    RBDateTime.SetChecked(true);
  } else {
    RBDe.SetChecked(true);
  }
  CBRepeat.SetChecked(RepeatRun);

  // A stored text that no longer converts (another locale, a hand edit) would
  // otherwise stop the load at every start. Say so once, fall back to the key's
  // default and store that, so the next start is clean.
  // A file that refuses one repair refuses the next as well; one box says it.
  bool write_refused = false;
  auto write_repair = [&](const char* key, const std::string& value) {
    try {
      ini.WriteString(kSectionSet, key, value);
    } catch (const std::exception& error) {
      if (!write_refused) dialogs_.ShowError(ErrorBoxText(error.what()));
      write_refused = true;
    }
  };
  auto stored_date = [&]() -> DateTime {
    try {
      return texts_.TextToDate(ShutDate);
    } catch (const ConversionError& error) {
      dialogs_.ShowError(ErrorBoxText(error.what()));
      ShutDate = texts_.DateToText(clock_.Now());
      write_repair("RQ", ShutDate);
      return texts_.TextToDate(ShutDate);
    }
  };
  auto stored_time = [&]() -> DateTime {
    try {
      return texts_.TextToTime(ShutTime);
    } catch (const ConversionError& error) {
      dialogs_.ShowError(ErrorBoxText(error.what()));
      ShutTime = texts_.TimeToText(clock_.Now());
      write_repair("SJ", ShutTime);
      return texts_.TextToTime(ShutTime);
    }
  };

  // Date repair: a stored day in the past becomes today.
  const DateTime today = texts_.TextToDate(texts_.DateToText(clock_.Now()));
  if (stored_date() < today) {
    ShutDate = texts_.DateToText(clock_.Now());
    write_repair("RQ", ShutDate);
  }
  DateTimePicker1.SetDate(stored_date());

  // Time repair, only when a one-off date is in use: a time already passed today
  // becomes now.
  if (DateTimePicker1.Visible()) {
    const DateTime today_again = texts_.TextToDate(texts_.DateToText(clock_.Now()));
    if (stored_date() == today_again) {
      const DateTime now_time = texts_.TextToTime(texts_.TimeToText(clock_.Now()));
      if (stored_time() < now_time) {
        ShutTime = texts_.TimeToText(clock_.Now());
        write_repair("SJ", ShutTime);
      }
    }
  }
  DateTimePicker2.SetTime(stored_time());

  RZFenZhong.SetIntValue(Minutes);
  if (Action >= 1 && Action <= 6) ActionButtons[Action - 1]->SetChecked(true);
  CBWarn.SetChecked(Warn);
}

void TFormKestrune::SaveSetting(int selector) {
  ProfileFile ini(files_, SettingsPath(), profile_codec_);
  switch (selector) {
    case 1:
      ini.WriteBool(kSectionCB, "AutoRun", AutoRun);
      break;
    case 2:
    case 3:
      ini.WriteBool(kSectionCB, "RBFS", DateMode);
      break;
    case 4:
      ini.WriteBool(kSectionCB, "CBCF", RepeatRun);
      break;
    case 5:
      ini.WriteString(kSectionSet, "RQ", ShutDate);
      break;
    case 6:
      ini.WriteString(kSectionSet, "SJ", ShutTime);
      break;
    case 7:
      ini.WriteInteger(kSectionSet, "FZ", Minutes);
      break;
    case 8:
    case 9:
    case 10:
    case 11:
      ini.WriteInteger(kSectionSet, "SD", Action);
      break;
    case 12:
      ini.WriteBool(kSectionCB, "Warn", Warn);
      break;
    default:
      break;
  }
}

}  // namespace kestrune

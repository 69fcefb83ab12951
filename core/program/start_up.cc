/*
 * Brings the main form to its ready state: settings first, then the web addresses and idle text,
 * and last the version in the caption and tray hint.
 */
#include <string>
#include <vector>

#include "core/base/user_texts.h"
#include "core/program/build_config.h"
#include "core/program/command_line.h"
#include "core/program/main_form.h"
#include "core/program/version.h"

namespace kestrune {

void MainForm::StartUp() {
  // LoadSettings sets controls whose handlers would otherwise save each value straight back.
  loading = true;
  auto_started = false;
  auto_started = HasAutoStartArgument(arguments_);
  app_path = AppPathOf(executable_path_);
  LoadSettings();
  FillTextTable();
  state_pane.SetCaption(user_texts_[Text::kIdle]);
  loading = false;
  window.SetCaption(ReplaceVersion(window.Caption(), kVersionString));
  // The hint until the first arming names the same version as the caption.
  std::vector<std::string> hint = tray.HintLines();
  // Works on a copy of the lines, which reaches the tray only through SetHintLines.
  for (std::string& line : hint) line = ReplaceVersion(line, kVersionString);
  tray.SetHintLines(std::move(hint));
}

void MainForm::FillTextTable() {
  update_url = std::string(kHomeUrl) + "/kestrune.html";
  home_url = kHomeUrl;
}

}  // namespace kestrune

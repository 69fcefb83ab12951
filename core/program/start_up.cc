#include <string>
#include <vector>

#include "core/base/user_texts.h"
#include "core/program/build_config.h"
#include "core/program/command_line.h"
#include "core/program/main_form.h"
#include "core/program/version.h"

namespace kestrune {
namespace {

// Nothing is saved from here until Finish(). A start-up that an error stops
// never gets there and so saves nothing for the rest of the run: the fields
// and controls may then hold only part of the file, which a save would write
// over the rest.
class LoadingScope {
 public:
  explicit LoadingScope(bool& loading) : loading_(loading) { loading_ = true; }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;
  void Finish() { loading_ = false; }

 private:
  bool& loading_;
};

}  // namespace

void MainForm::StartUp() {
  LoadingScope loading(loading_);
  auto_started = false;
  auto_started = HasAutoStartArgument(services_.arguments);
  app_path = AppPathOf(services_.executable_path);
  if (services_.policy != nullptr) policy_ = ReadPolicy(services_.policy->Read());
  LoadSettings();
  ShowPolicy();
  ShowStartAtLogonAsTheSystemHoldsIt();
  ShowScreenOffAvailability();
  FillTextTable();
  state_pane.SetCaption(user_texts_[Text::kIdle]);
  loading.Finish();
  window.SetCaption(ReplaceVersion(window.Caption(), kVersionString));
  // The hint until the first arming names the same version as the caption.
  std::vector<std::string> hint = tray.HintLines();
  for (std::string& line : hint) line = ReplaceVersion(line, kVersionString);
  tray.SetHintLines(std::move(hint));
}

void MainForm::FillTextTable() {
  update_url = std::string(kHomeUrl) + "/kestrune.html";
  home_url = kHomeUrl;
}

}  // namespace kestrune

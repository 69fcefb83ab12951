#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/application_host.h"
#include "core/base/subscription.h"
#include "core/base/user_texts.h"

namespace kestrune {

// What the tray icon's menu offers.
enum class TrayCommand { kShow, kExit };

// One line of the tray menu: a command and its caption ("&" before the access
// key), or a separator, which has neither.
struct TrayMenuItem {
  std::optional<TrayCommand> command;
  std::string caption;
};

// The notification-area icon of the main window and the two operations that
// send the whole program to the tray and bring it back.
class TrayIcon {
 public:
  static constexpr std::size_t kMaxHintBytes = 127;

  TrayIcon(ApplicationHost& host, UserTexts words) : host_(host), words_(words) {}

  // False when the shell refused the icon at start-up: the program then
  // minimises to an ordinary taskbar button for the whole run.
  bool Available() const { return available_; }
  void SetAvailable(bool available);

  // The hint's lines as the program set them: the title, and while armed the
  // countdown line. Each front-end breaks them its own tray's way.
  const std::vector<std::string>& HintLines() const { return hint_lines_; }
  // The lines as the tray shows them: with one byte for each line break, at
  // most kMaxHintBytes bytes, never cut inside a character. A line whose
  // break no longer fits is left out.
  std::vector<std::string> ShownHintLines() const;
  void SetHintLines(std::vector<std::string> lines);

  // The menu's lines, top to bottom; each front-end builds its menu from them.
  std::vector<TrayMenuItem> MenuItems() const;
  // The front-end reports the menu opening and closing, and the command the
  // user chose in it, in whichever order its toolkit tells them. A restore
  // asked for while the menu is open is ignored, so the chosen command goes to
  // OnMenuCommand only once the menu has closed.
  void MenuOpened() { menu_open_ = true; }
  void MenuClosed();
  void MenuItemChosen(TrayCommand command);
  bool MenuOpen() const { return menu_open_; }
  bool Restoring() const { return restoring_; }

  void MinimizeToTray();
  void RestoreFromTray();

  // The program's own minimise and restore notifications.
  void ApplicationMinimized() { MinimizeToTray(); }
  void ApplicationRestored();

  std::function<void()> OnRestore;
  std::function<void(TrayCommand)> OnMenuCommand;

  // Called after every change of the hint or of Available(), for as long as
  // the returned handle is kept.
  Subscription Subscribe(std::function<void()> observer) {
    return observers_.Add(std::move(observer));
  }

 private:
  void Notify();
  void RunChosenOnceClosed();

  ApplicationHost& host_;
  UserTexts words_;
  bool available_ = true;
  bool menu_open_ = false;
  std::optional<TrayCommand> chosen_;
  bool restoring_ = false;
  std::vector<std::string> hint_lines_;
  SubscriberList<std::function<void()>> observers_;
};

// Cuts UTF-8 text to at most max_bytes bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t max_bytes);

}  // namespace kestrune

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/application_host.h"

namespace kestrune {

// The notification-area icon of the main window and the two operations that
// send the whole program to the tray and bring it back.
class TrayIcon {
 public:
  static constexpr std::size_t kMaxHintBytes = 127;

  explicit TrayIcon(ApplicationHost& host) : host_(host) {}

  // False when the shell refused the icon at start-up: the program then
  // minimises to an ordinary taskbar button for the whole run.
  bool Available() const { return available_; }
  void SetAvailable(bool available);

  // The hint as the program set it, and as the tray shows it (cut to
  // kMaxHintBytes bytes, never inside a character).
  const std::string& Hint() const { return hint_; }
  std::string ShownHint() const;
  void SetHint(const std::string& hint);

  // The front-end reports the menu opening and closing; a restore asked for
  // while it is open is ignored.
  void SetMenuOpen(bool open) { menu_open_ = open; }
  bool MenuOpen() const { return menu_open_; }
  bool Restoring() const { return restoring_; }

  void MinimizeToTray();
  void RestoreFromTray();

  // The program's own minimise and restore notifications.
  void ApplicationMinimized() { MinimizeToTray(); }
  void ApplicationRestored();

  std::function<void()> OnRestore;

  void Subscribe(std::function<void()> observer) { observers_.push_back(std::move(observer)); }

 private:
  void Notify();

  ApplicationHost& host_;
  bool available_ = true;
  bool menu_open_ = false;
  bool restoring_ = false;
  std::string hint_;
  std::vector<std::function<void()>> observers_;
};

// Cuts UTF-8 text to at most max_bytes bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t max_bytes);

}  // namespace kestrune

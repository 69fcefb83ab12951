/*
 * Holds the tray icon's state and moves the program to and from the tray through the application
 * host. Changes to the hint or availability reach the observers, while restores and menu commands
 * go out through the two callbacks. Two flags keep events in order: an open menu holds back
 * commands and restores, and a running restore shuts out a second one.
 */
#include "core/controls/tray_icon.h"

namespace kestrune {

std::string CutUtf8(const std::string& text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  // In range, as the text is longer than max_bytes. Cutting "aé" (3 bytes) to 2 lands inside the
  // "é", steps back to 1 and gives "a".
  std::size_t end = max_bytes;
  // Step back over continuation bytes so no character is split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

void TrayIcon::SetAvailable(bool available) {
  if (available_ == available) return;
  available_ = available;
  Notify();
}

std::vector<std::string> TrayIcon::ShownHintLines() const {
  std::vector<std::string> shown;
  std::size_t left = kMaxHintBytes;
  for (const std::string& line : hint_lines_) {
    if (!shown.empty()) {
      if (left == 0) break;
      // After a first line of 120 bytes 7 are left, so the second may take 6.
      --left;  // the break before this line
    }
    shown.push_back(CutUtf8(line, left));
    left -= shown.back().size();
  }
  return shown;
}

void TrayIcon::SetHintLines(std::vector<std::string> lines) {
  if (hint_lines_ == lines) return;
  hint_lines_ = std::move(lines);
  Notify();
}

std::vector<TrayMenuItem> TrayIcon::MenuItems() const {
  return {{TrayCommand::kShow, words_[Text::kTrayShow]},
          {std::nullopt, ""},
          {TrayCommand::kExit, words_[Text::kTrayExit]}};
}

void TrayIcon::MenuClosed() {
  menu_open_ = false;
  RunChosenOnceClosed();
}

void TrayIcon::MenuItemChosen(TrayCommand command) {
  chosen_ = command;
  RunChosenOnceClosed();
}

void TrayIcon::RunChosenOnceClosed() {
  if (menu_open_ || !chosen_) return;
  const TrayCommand command = *chosen_;
  // Cleared before the call, so a choice runs once even if the handler comes back here.
  chosen_.reset();
  if (OnMenuCommand) OnMenuCommand(command);
}

void TrayIcon::MinimizeToTray() {
  if (!host_.IsApplicationMinimized()) host_.MinimizeApplication();
  if (available_) host_.SetTaskbarButtonVisible(false);
}

void TrayIcon::RestoreFromTray() {
  if (menu_open_ || restoring_) return;
  // RestoreApplication may report back through ApplicationRestored; the flag stops that from
  // running OnRestore twice, and the guard clears it even on an exception.
  restoring_ = true;
  struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
  } clear{restoring_};
  if (host_.IsApplicationMinimized()) host_.RestoreApplication();
  if (available_) {
    host_.SetTaskbarButtonVisible(true);
    host_.BringApplicationToFront();
  }
  if (OnRestore) OnRestore();
}

void TrayIcon::ApplicationRestored() {
  if (!restoring_) RestoreFromTray();
}

void TrayIcon::Notify() {
  observers_.ForEach([](const std::function<void()>& observer) { observer(); });
}

}  // namespace kestrune

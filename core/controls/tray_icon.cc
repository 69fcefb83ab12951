#include "core/controls/tray_icon.h"

namespace kestrune {

std::string CutUtf8(const std::string& text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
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

std::string TrayIcon::ShownHint() const {
  return CutUtf8(hint_, kMaxHintBytes);
}

void TrayIcon::SetHint(const std::string& hint) {
  if (hint_ == hint) return;
  hint_ = hint;
  Notify();
}

void TrayIcon::MinimizeToTray() {
  if (!host_.IsApplicationMinimized()) host_.MinimizeApplication();
  if (available_) host_.SetTaskbarButtonVisible(false);
}

void TrayIcon::RestoreFromTray() {
  if (menu_open_ || restoring_) return;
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
  for (const auto& observer : observers_) observer();
}

}  // namespace kestrune

#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "core/base/application_host.h"
#include "core/base/dialogs.h"
#include "core/base/error.h"
#include "core/power/power_capabilities.h"
#include "core/power/power_requests.h"
#include "core/program/shell.h"
#include "core/program/startup_list.h"

namespace kestrune {

// Records every box; AskYesNo takes its answers from a queue (Yes when empty).
// while_open, when set, runs while a box is open: a modal box keeps the message
// loop going, so a test can let timers tick there.
class RecordingDialogs : public Dialogs {
 public:
  void ShowMessage(const std::string& text) override {
    log.push_back("message: " + text);
    if (while_open) while_open();
  }
  void ShowError(const std::string& text) override {
    log.push_back("error: " + text);
    if (while_open) while_open();
  }
  bool AskYesNo(const std::string& text) override {
    log.push_back("question: " + text);
    if (while_open) while_open();
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::vector<std::string> log;
  std::deque<bool> answers;
  std::function<void()> while_open;
};

// Records every request; on_request, when set, hears each as it arrives.
// Each request comes to the next of `outcomes`, accepted once they run out.
class RecordingPower : public PowerRequests {
 public:
  // By its command-line name, or the number of a kind that has none.
  RequestResult Request(ActionKind kind) override {
    const ActionEntry* action = FindAction(kind);
    Record(action ? std::string(action->command_name)
                  : "kind " + std::to_string(static_cast<int>(kind)));
    if (outcomes.empty()) return RequestResult::kAccepted;
    const RequestResult outcome = outcomes.front();
    outcomes.pop_front();
    return outcome;
  }
  std::deque<RequestResult> outcomes;
  void DisplayLowPower() override { Record("display-low-power"); }
  ScreenOffAvailability DisplayLowPowerAvailability() override { return screen_off; }
  std::vector<std::string> log;
  ScreenOffAvailability screen_off;
  std::function<void(const std::string&)> on_request;

 private:
  void Record(const std::string& what) {
    log.push_back(what);
    if (on_request) on_request(what);
  }
};

// Every kind available unless `answers` says otherwise; `asked` lists each question.
class FakeCapabilities : public PowerCapabilities {
 public:
  Availability Of(ActionKind kind) override {
    asked.push_back(kind);
    const auto found = answers.find(kind);
    return found == answers.end() ? Availability::kAvailable : found->second;
  }
  std::map<ActionKind, Availability> answers;
  std::vector<ActionKind> asked;
};

// fail_writes: the list opens but refuses the write. fail_opens: the list
// cannot be opened at all, so writes fail and deletes leave every entry.
class FakeStartupList : public StartupList {
 public:
  void WriteEntry(const std::string& name, const StartupCommand& command) override {
    log.push_back("write " + name);
    if (fail_writes || fail_opens) throw StartupListError("Failed to set data for '" + name + "'");
    entries[name] = QuotedCommandLine(command);
  }
  void DeleteEntry(const std::string& name) override {
    log.push_back("delete " + name);
    if (!fail_opens) entries.erase(name);
  }
  StartupEntryState ReadEntry(const std::string& name) const override {
    if (!keeps_state) return StartupEntryState::kNotKept;
    if (disabled_by_system) return StartupEntryState::kDisabledBySystem;
    return entries.count(name) ? StartupEntryState::kEnabled : StartupEntryState::kAbsent;
  }
  std::string SystemSettingsPage() const override { return settings_page; }

  std::map<std::string, std::string> entries;
  std::vector<std::string> log;
  bool fail_writes = false;
  bool fail_opens = false;
  // Off: a list that keeps no state, as the desktop's autostart folder.
  bool keeps_state = false;
  bool disabled_by_system = false;
  std::string settings_page;
};

class RecordingShell : public Shell {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class FakeApplicationHost : public ApplicationHost {
 public:
  void MinimizeApplication() override {
    minimized = true;
    log.push_back("minimize");
  }
  void RestoreApplication() override {
    minimized = false;
    log.push_back("restore");
    // The restore notification the platform sends back while restoring.
    if (on_restore) on_restore();
  }
  bool IsApplicationMinimized() const override { return minimized; }
  void SetTaskbarButtonVisible(bool visible) override { taskbar_button = visible; }
  void BringApplicationToFront() override { log.push_back("front"); }
  void Terminate() override { terminated = true; }

  bool minimized = false;
  bool taskbar_button = true;
  bool terminated = false;
  std::vector<std::string> log;
  std::function<void()> on_restore;
};

}  // namespace kestrune

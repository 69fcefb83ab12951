#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/utc_offset.h"
#include "core/commands/command.h"
#include "core/commands/command_target.h"
#include "core/schedule/schedule.h"

namespace kestrune {

class MainForm;

// The commands of other processes, carried out on the main window as the
// user's own clicks and typing would: the same handlers run, the settings
// file records the same keys, and Start decides as it always does. What
// Start would say in a box comes back as the command's refusal instead.
class ProgramCommands : public CommandTarget, private ScheduleListener {
 public:
  ProgramCommands(MainForm& form, const UtcOffset& utc_offset);
  ProgramCommands(const ProgramCommands&) = delete;
  ProgramCommands& operator=(const ProgramCommands&) = delete;

  // Armed while armed: the options are locked, so the Stop button comes
  // first, as for a user; a refused new arming leaves the program stopped.
  CommandReply Arm(const ArmOrder& order) override;
  CommandReply Postpone(int minutes) override;
  CommandReply Stop() override;
  StatusRecord Status() override;

  // One request with its moment resolved against the program's clock.
  CommandReply Carry(const Request& request);

  // Called after every change of the schedule, by any route.
  std::function<void()> OnStateChanged;
  // The last outcome line the status reports; none where it is not set.
  std::function<std::string()> LastOutcome;

 private:
  // Runs `events` as the program's events with their boxes kept. When
  // `done` says no afterwards, the kept texts are the refusal, or else
  // `refusal`.
  CommandReply Run(const std::vector<std::function<void()>>& events,
                   const std::function<bool()>& done, const std::string& refusal);

  void ScheduleChanged() override;
  void ScheduleTicked(DateTime) override {}

  MainForm& form_;
  const UtcOffset& utc_offset_;
  Subscription schedule_changes_;
};

}  // namespace kestrune

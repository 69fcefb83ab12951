#pragma once

#include <functional>
#include <vector>

#include "core/commands/command_target.h"

namespace kestrune {

// Stands in for the running program behind a command transport: records what
// reached it and answers with the replies a test sets.
class RecordingCommandTarget : public CommandTarget {
 public:
  CommandReply Arm(const ArmOrder& order) override {
    arms.push_back(order);
    Called();
    return arm_reply;
  }
  CommandReply Postpone(int minutes) override {
    postpones.push_back(minutes);
    Called();
    return postpone_reply;
  }
  CommandReply Stop() override {
    ++stops;
    Called();
    return stop_reply;
  }
  StatusRecord Status() override {
    Called();
    return status;
  }

  CommandReply arm_reply = CommandReply::Ok("armed");
  CommandReply postpone_reply = CommandReply::Refused("not armed");
  CommandReply stop_reply = CommandReply::Ok("");
  StatusRecord status;
  // Runs at every call, e.g. to see which thread it came on.
  std::function<void()> on_call;

  std::vector<ArmOrder> arms;
  std::vector<int> postpones;
  int stops = 0;

 private:
  void Called() {
    if (on_call) on_call();
  }
};

}  // namespace kestrune

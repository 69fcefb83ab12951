#pragma once

#include <functional>

#include "core/base/subscription.h"
#include "core/schedule/schedule.h"

namespace kestrune {

// Arms the administrator's plan again whenever it stops: after its request,
// after a late stop, after the user stopped it where that is allowed.
class AdministratorsPlanKeeper : public ScheduleListener {
 public:
  AdministratorsPlanKeeper(Schedule& schedule, std::function<void()> rearm)
      : schedule_(schedule), rearm_(std::move(rearm)), changes_(schedule.AddListener(*this)) {}

  void ScheduleChanged() override {
    // The re-arming tells of its own change.
    if (rearming_ || schedule_.Status().armed) return;
    rearming_ = true;
    rearm_();
    rearming_ = false;
  }
  void ScheduleTicked(DateTime) override {}

 private:
  Schedule& schedule_;
  std::function<void()> rearm_;
  Subscription changes_;
  bool rearming_ = false;
};

}  // namespace kestrune

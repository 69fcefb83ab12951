#pragma once

#include <functional>
#include <memory>

#include "core/power/power_requests.h"

namespace kestrune {

// Builds the real back-end at the first request. Its bus connections are
// round trips that start-up need not wait for, and most runs make no request
// at all.
class DeferredPowerRequests : public PowerRequests {
 public:
  using Factory = std::function<std::unique_ptr<PowerRequests>()>;
  explicit DeferredPowerRequests(Factory factory) : factory_(std::move(factory)) {}

  bool Built() const { return built_ != nullptr; }

  RequestOutcome Request(ActionKind kind) override { return Get().Request(kind); }
  void DisplayLowPower() override { Get().DisplayLowPower(); }

 private:
  PowerRequests& Get() {
    if (!built_) built_ = factory_();
    return *built_;
  }

  Factory factory_;
  std::unique_ptr<PowerRequests> built_;
};

}  // namespace kestrune

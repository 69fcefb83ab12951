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
  using ScreenOffCheck = std::function<ScreenOffAvailability()>;
  // `screen_off` answers without building the back-end; none means always.
  explicit DeferredPowerRequests(Factory factory, ScreenOffCheck screen_off = {})
      : factory_(std::move(factory)), screen_off_(std::move(screen_off)) {}

  bool Built() const { return built_ != nullptr; }

  RequestResult Request(ActionKind kind) override { return Get().Request(kind); }
  void DisplayLowPower() override { Get().DisplayLowPower(); }
  ScreenOffAvailability DisplayLowPowerAvailability() override {
    return screen_off_ ? screen_off_() : ScreenOffAvailability{};
  }

 private:
  PowerRequests& Get() {
    if (!built_) built_ = factory_();
    return *built_;
  }

  Factory factory_;
  ScreenOffCheck screen_off_;
  std::unique_ptr<PowerRequests> built_;
};

}  // namespace kestrune

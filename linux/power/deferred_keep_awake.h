#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/power/keep_awake.h"

namespace kestrune {

// Builds the real one at the first hold: its bus connections are round trips
// a start need not wait for, and a run that arms nothing needs none.
class DeferredKeepAwake : public KeepAwake {
 public:
  using Factory = std::function<std::unique_ptr<KeepAwake>()>;
  explicit DeferredKeepAwake(Factory factory) : factory_(std::move(factory)) {}

  void Hold(const std::string& reason) override {
    if (!built_) built_ = factory_();
    built_->Hold(reason);
  }
  void Release() override {
    if (built_) built_->Release();
  }

 private:
  Factory factory_;
  std::unique_ptr<KeepAwake> built_;
};

}  // namespace kestrune

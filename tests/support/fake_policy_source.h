#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/settings/policy_source.h"

namespace kestrune {

// The administrator's policy as a test sets it; Change() tells the program
// as a file watch or the registry's notification would.
class FakePolicySource : public PolicySource {
 public:
  std::vector<PolicyValue> values;

  std::vector<PolicyValue> Read() override { return values; }
  std::unique_ptr<PolicyWatch> WatchChanges(std::function<void()> changed) override {
    changed_ = std::move(changed);
    return std::make_unique<PolicyWatch>();
  }

  void Change(std::vector<PolicyValue> now) {
    values = std::move(now);
    if (changed_) changed_();
  }

 private:
  std::function<void()> changed_;
};

}  // namespace kestrune

#pragma once

#include <functional>
#include <memory>

#include "core/alerts/blocking_line.h"
#include "core/alerts/notifier.h"

namespace kestrune {

// Builds the desktop's notifier at the first notice: start-up need not wait
// for the session bus, and most runs show no notice at all.
class DeferredNotifier : public Notifier {
 public:
  using Factory = std::function<std::unique_ptr<Notifier>()>;
  explicit DeferredNotifier(Factory factory) : factory_(std::move(factory)) {}

  bool Built() const { return built_ != nullptr; }

  void Show(const Notice& notice) override {
    if (!built_) built_ = factory_();
    built_->Show(notice);
  }
  // Nothing was shown before the first notice.
  void Withdraw() override {
    if (built_) built_->Withdraw();
  }

 private:
  Factory factory_;
  std::unique_ptr<Notifier> built_;
};

// Builds the system's blocker source at the first question, which comes with
// the first warning.
class DeferredBlockerSource : public BlockerSource {
 public:
  using Factory = std::function<std::unique_ptr<BlockerSource>()>;
  explicit DeferredBlockerSource(Factory factory) : factory_(std::move(factory)) {}

  bool Built() const { return built_ != nullptr; }

  void Query(BlockerScope scope, Answer answer) override {
    if (!built_) built_ = factory_();
    built_->Query(scope, std::move(answer));
  }

 private:
  Factory factory_;
  std::unique_ptr<BlockerSource> built_;
};

}  // namespace kestrune

#pragma once

#include "core/conditions/condition_sources.h"

namespace kestrune {

// Sources that can watch nothing: every condition is refused at arming as not
// available here. For a platform that has none yet, and for tests.
class NoConditionSources {
 public:
  ConditionSources Sources() { return {processes_, input_, activity_, playback_}; }

 private:
  class NoProcesses : public ProcessEndWatch {
   public:
    std::unique_ptr<ProcessWait> WaitForProcess(std::int64_t, std::function<void()>) override {
      return nullptr;
    }
    std::unique_ptr<ProcessWait> WaitForProgram(const std::string&,
                                                std::function<void()>) override {
      return nullptr;
    }
  };
  class NoInput : public InputIdleTime {
   public:
    std::optional<std::chrono::milliseconds> IdleFor() override { return std::nullopt; }
  };
  class NoActivity : public ActivityCounters {
   public:
    std::optional<ActivityReading> Read() override { return std::nullopt; }
  };
  class NoPlayback : public PlaybackState {
   public:
    std::optional<bool> AnyPlaying() override { return std::nullopt; }
    bool CanTell() override { return false; }
  };

  NoProcesses processes_;
  NoInput input_;
  NoActivity activity_;
  NoPlayback playback_;
};

}  // namespace kestrune

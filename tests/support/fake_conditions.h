/*
 * Stands in for the sources that conditions are judged by, all driven by the test. Processes start
 * and end by direct calls, and waits on them are told from inside End. Idle time and activity
 * counters are worked out from a FakeClock when asked, so they move only as the test moves that
 * clock, which must outlive them.
 */
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/conditions/condition_sources.h"
#include "tests/support/fake_clock.h"

namespace kestrune {

// Processes the test starts and ends. A wait on one that runs is told when
// the test ends it (every process of a name, for a wait on the name).
class FakeProcessWatch : public ProcessEndWatch {
 public:
  // Tells no wait, even when it gives a running id a new name; waits are checked only in End.
  void Run(std::int64_t id, const std::string& name) { running_[id] = name; }
  void End(std::int64_t id) {
    running_.erase(id);
    Tell();
  }
  // Counts told waits too, for as long as their handles are held.
  int Waits() const { return static_cast<int>(waits_.size()); }

  std::unique_ptr<ProcessWait> WaitForProcess(std::int64_t id,
                                              std::function<void()> ended) override {
    // Null means the process was not running when asked; no wait is registered and ended is never
    // called.
    if (!running_.count(id)) return nullptr;
    return Add([this, id] { return running_.count(id) == 0; }, std::move(ended));
  }
  std::unique_ptr<ProcessWait> WaitForProgram(const std::string& name,
                                              std::function<void()> ended) override {
    if (!AnyNamed(name)) return nullptr;
    // Checked afresh at each End: with ids 1 and 2 under one name, ending 1 leaves the wait
    // pending and ending 2 completes it.
    return Add([this, name] { return !AnyNamed(name); }, std::move(ended));
  }

 private:
  struct Waiting {
    std::function<bool()> over;
    std::function<void()> ended;
  };
  class Wait : public ProcessWait {
   public:
    Wait(FakeProcessWatch& owner, int key) : owner_(owner), key_(key) {}
    // Dropping the handle cancels the wait. It reaches into the owner, which must therefore
    // outlive it.
    ~Wait() override { owner_.waits_.erase(key_); }

   private:
    FakeProcessWatch& owner_;
    int key_;
  };

  bool AnyNamed(const std::string& name) const {
    for (const auto& [id, running] : running_) {
      if (running == name) return true;
    }
    return false;
  }
  std::unique_ptr<ProcessWait> Add(std::function<bool()> over, std::function<void()> ended) {
    // Keys are not reused, so an old entry in told_ cannot silence a later wait.
    const int key = next_key_++;
    waits_[key] = {std::move(over), std::move(ended)};
    return std::make_unique<Wait>(*this, key);
  }
  // Each wait is told once; a told wait stays until its owner lets it go.
  void Tell() {
    // Walks a copy because a callback may drop its handle or add a wait, changing waits_ during
    // the loop. The count check skips waits dropped by an earlier callback.
    for (auto& [key, waiting] : std::map<int, Waiting>(waits_)) {
      if (waits_.count(key) && waiting.over() && !told_.count(key)) {
        // Marked before the call, so an End made inside the callback does not tell the same wait
        // again.
        told_.insert(key);
        waiting.ended();
      }
    }
  }

  std::map<std::int64_t, std::string> running_;
  std::map<int, Waiting> waits_;
  std::set<int> told_;
  int next_key_ = 0;
};

// Input idle time on the fake clock: idle since the last Touch().
class FakeInputIdle : public InputIdleTime {
 public:
  explicit FakeInputIdle(const FakeClock& clock) : clock_(clock), last_input_(clock.ms()) {}
  void Touch() { last_input_ = clock_.ms(); }
  bool available = true;

  std::optional<std::chrono::milliseconds> IdleFor() override {
    if (!available) return std::nullopt;
    return std::chrono::milliseconds(clock_.ms() - last_input_);
  }

 private:
  const FakeClock& clock_;
  std::int64_t last_input_;
};

// Counters that run at the rates the test sets, on the fake clock.
class ScriptedCounters : public ActivityCounters {
 public:
  explicit ScriptedCounters(const FakeClock& clock) : clock_(clock), last_ms_(clock.ms()) {}

  double cpu_percent = 50;
  double network_bytes_per_second = 1 << 20;
  double disk_bytes_per_second = 1 << 20;
  bool available = true;
  bool network_available = true;
  bool disk_available = true;
  int reads = 0;

  // Applies the present rates to the whole time since the last read, so a rate changed in between
  // counts for all of it. Two seconds at 50 percent add 1000 to busy and 2000 to total.
  std::optional<ActivityReading> Read() override {
    ++reads;
    const double seconds = static_cast<double>(clock_.ms() - last_ms_) / 1000.0;
    last_ms_ = clock_.ms();
    busy_ += seconds * 1000.0 * cpu_percent / 100.0;
    total_ += seconds * 1000.0;
    network_ += seconds * network_bytes_per_second;
    disk_ += seconds * disk_bytes_per_second;
    // Checked after the totals have moved, so they keep growing through reads that return nothing.
    if (!available) return std::nullopt;
    ActivityReading reading;
    reading.cpu_busy = static_cast<std::uint64_t>(busy_);
    reading.cpu_total = static_cast<std::uint64_t>(total_);
    if (network_available) reading.network_bytes = static_cast<std::uint64_t>(network_);
    if (disk_available) reading.disk_bytes = static_cast<std::uint64_t>(disk_);
    return reading;
  }

 private:
  const FakeClock& clock_;
  std::int64_t last_ms_;
  double busy_ = 0;
  double total_ = 0;
  double network_ = 0;
  double disk_ = 0;
};

class FakePlayback : public PlaybackState {
 public:
  std::optional<bool> playing = true;
  bool can_tell = true;
  std::optional<bool> AnyPlaying() override { return playing; }
  bool CanTell() override { return can_tell; }
};

// All four, as a program is given them.
struct FakeConditionSources {
  explicit FakeConditionSources(const FakeClock& clock) : input(clock), activity(clock) {}
  ConditionSources Sources() { return {processes, input, activity, playback}; }

  FakeProcessWatch processes;
  FakeInputIdle input;
  ScriptedCounters activity;
  FakePlayback playback;
};

}  // namespace kestrune

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrune {

// Kept for as long as the caller wants to be told; destroyed, no call
// follows.
class ProcessWait {
 public:
  virtual ~ProcessWait() = default;
};

// Tells when programs end, by the system's own event where it has one.
class ProcessEndWatch {
 public:
  virtual ~ProcessEndWatch() = default;
  // Calls `ended` once, on the GUI thread, when the process has ended. Null,
  // and no call, when no such process runs now.
  virtual std::unique_ptr<ProcessWait> WaitForProcess(std::int64_t process_id,
                                                      std::function<void()> ended) = 0;
  // The same once no process whose executable is named `name` is left.
  virtual std::unique_ptr<ProcessWait> WaitForProgram(const std::string& name,
                                                      std::function<void()> ended) = 0;
};

// How long the user of this session has not touched keyboard or mouse.
class InputIdleTime {
 public:
  virtual ~InputIdleTime() = default;
  // None where the session gives no way to ask.
  virtual std::optional<std::chrono::milliseconds> IdleFor() = 0;
};

// Running totals since some start the source chooses; only differences
// between two readings mean anything.
struct ActivityReading {
  // Processor time spent busy and in all, in one unit of the source's.
  std::uint64_t cpu_busy = 0;
  std::uint64_t cpu_total = 0;
  // Bytes received and sent over every interface but loopback; none where
  // the system does not count them.
  std::optional<std::uint64_t> network_bytes;
  // Bytes read from and written to the disks.
  std::optional<std::uint64_t> disk_bytes;
};

// Reads the system's activity counters. Read at most once a second.
class ActivityCounters {
 public:
  virtual ~ActivityCounters() = default;
  // None when the counters cannot be read.
  virtual std::optional<ActivityReading> Read() = 0;
};

// Whether something of the session's is playing sound or video.
class PlaybackState {
 public:
  virtual ~PlaybackState() = default;
  // True while any media player is playing; none where the system gives no
  // way to ask.
  virtual std::optional<bool> AnyPlaying() = 0;
  // False where the system gives no way to ask at all, so that playback is
  // not offered; cheap, asking nothing of the session.
  virtual bool CanTell() { return true; }
};

// What conditions are watched through.
struct ConditionSources {
  ProcessEndWatch& processes;
  InputIdleTime& input;
  ActivityCounters& activity;
  PlaybackState& playback;
};

}  // namespace kestrune

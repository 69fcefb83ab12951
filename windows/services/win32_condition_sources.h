#pragma once

#include <optional>

#include "core/conditions/condition_sources.h"
#include "windows/services/win32_activity_counters.h"
#include "windows/services/win32_input_idle_time.h"
#include "windows/services/win32_process_end_watch.h"

namespace kestrune {

// Windows keeps the players' state in its media sessions, a WinRT API this
// program does not take on (see the README): playback is never known here.
class NoPlaybackState : public PlaybackState {
 public:
  std::optional<bool> AnyPlaying() override { return std::nullopt; }
  bool CanTell() override { return false; }
};

// What a condition plan watches on Windows. Made on the GUI thread, whose
// messages the process waits post to.
class Win32ConditionSources {
 public:
  explicit Win32ConditionSources(InputTickApi input = SystemInputTickApi()) : input_(input) {}
  ConditionSources Sources() { return {processes_, input_, activity_, playback_}; }

 private:
  Win32ProcessEndWatch processes_;
  Win32InputIdleTime input_;
  Win32ActivityCounters activity_;
  NoPlaybackState playback_;
};

}  // namespace kestrune

#pragma once

#include <QDBusConnection>
#include <memory>
#include <string>

#include "core/conditions/condition_sources.h"
#include "linux/services/mpris_playback_state.h"
#include "linux/services/proc_activity_counters.h"
#include "linux/services/process_exit_watch.h"

namespace kestrune {

// Names a directory laid out as /proc's counters (stat, net/dev, diskstats)
// to read instead: a test or a demonstration makes the machine as busy or
// as quiet as it likes.
inline constexpr const char* kCountersDirectoryVariable = "KESTRUNE_COUNTERS_DIR";

// What the program's condition plans are watched through on a Linux desktop.
// Nothing here asks the desktop anything before a plan first needs it.
class LinuxConditionSources {
 public:
  // `counters_directory`: the variable's value, or null for /proc.
  LinuxConditionSources(QDBusConnection session_bus, const char* counters_directory);
  ~LinuxConditionSources();

  ConditionSources Sources() { return {processes_, *idle_, activity_, playback_}; }

 private:
  ProcessExitWatch processes_;
  std::unique_ptr<InputIdleTime> idle_;
  ProcActivityCounters activity_;
  MprisPlaybackState playback_;
};

}  // namespace kestrune

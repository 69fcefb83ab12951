#pragma once

#include <memory>

#include "core/conditions/condition_sources.h"

namespace kestrune {

// The idle time a Wayland compositor tells through idle notifications
// (ext-idle-notify-v1, or org_kde_kwin_idle where only that is offered: sway
// before 1.8, KWin 5). The compositor says only when the seat has had no
// input for a timeout and when input comes back, so the time is counted from
// a notification of one second: exact to that second. Null when the program
// does not run on Wayland or the compositor offers neither.
std::unique_ptr<InputIdleTime> CreateWaylandIdleTime();

}  // namespace kestrune

#pragma once

#include <memory>

#include "linux/power/display_power.h"

namespace kestrune {

// Turns every output off through the compositor's output power management
// (zwlr_output_power_management_v1: sway and the other wlroots compositors),
// the way to the screens a Wayland client has there. Null when the program
// does not run on Wayland or the compositor does not offer it.
std::unique_ptr<DisplayPower> CreateWlrOutputPower();

}  // namespace kestrune

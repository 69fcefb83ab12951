#pragma once

#include <string>

#include "core/conditions/condition_sources.h"

struct xcb_connection_t;

namespace kestrune {

// The X server's own count since the last input, through its screen-saver
// extension. For X11 sessions only: under XWayland it would count only the
// input of X programs. The connection is made at the first question and kept
// while it works.
class X11IdleTime : public InputIdleTime {
 public:
  explicit X11IdleTime(std::string display_name) : display_name_(std::move(display_name)) {}
  ~X11IdleTime() override;
  X11IdleTime(const X11IdleTime&) = delete;
  X11IdleTime& operator=(const X11IdleTime&) = delete;

  std::optional<std::chrono::milliseconds> IdleFor() override;

 private:
  bool Connect();
  void Disconnect();

  std::string display_name_;
  xcb_connection_t* connection_ = nullptr;
  unsigned root_ = 0;
};

}  // namespace kestrune

#include "linux/services/x11_idle_time.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace kestrune {

X11IdleTime::~X11IdleTime() {
  Disconnect();
}

bool X11IdleTime::Connect() {
  if (connection_) return true;
  connection_ = xcb_connect(display_name_.empty() ? nullptr : display_name_.c_str(), nullptr);
  const xcb_query_extension_reply_t* extension =
      xcb_connection_has_error(connection_)
          ? nullptr
          : xcb_get_extension_data(connection_, &xcb_screensaver_id);
  const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  if (!extension || !extension->present || screens.rem == 0) {
    Disconnect();
    return false;
  }
  root_ = screens.data->root;
  return true;
}

void X11IdleTime::Disconnect() {
  // A failed connection is an object too, to be freed the same way.
  if (connection_) xcb_disconnect(connection_);
  connection_ = nullptr;
}

std::optional<std::chrono::milliseconds> X11IdleTime::IdleFor() {
  if (!Connect()) return std::nullopt;
  xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
      connection_, xcb_screensaver_query_info(connection_, root_), nullptr);
  if (!info) {
    // The server went or broke the connection: the next question tries anew.
    Disconnect();
    return std::nullopt;
  }
  const std::chrono::milliseconds idle(info->ms_since_user_input);
  std::free(info);
  return idle;
}

}  // namespace kestrune

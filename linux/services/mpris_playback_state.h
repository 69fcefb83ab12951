#pragma once

#include <QDBusConnection>
#include <memory>

#include "core/conditions/condition_sources.h"

namespace kestrune {

class MprisPlayers;

// Whether any media player on the session bus is playing, by the
// PlaybackStatus every MPRIS player publishes. The players are listed and
// asked once, when first needed; from then on their own signals (a player
// coming or going, its status changing) keep the answer, so asking costs no
// call.
class MprisPlaybackState : public PlaybackState {
 public:
  explicit MprisPlaybackState(QDBusConnection session_bus);
  ~MprisPlaybackState() override;

  std::optional<bool> AnyPlaying() override;
  bool CanTell() override { return bus_.isConnected(); }

 private:
  QDBusConnection bus_;
  std::unique_ptr<MprisPlayers> players_;
};

}  // namespace kestrune

#include "linux/services/mpris_playback_state.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>
#include <QObject>
#include <map>

namespace kestrune {
namespace {

const QString kNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("PlaybackStatus");
const QString kPlaying = QStringLiteral("Playing");
constexpr int kAnswerWithinMs = 500;

}  // namespace

// The players by their names, each with its owner (signals come from the
// owner's unique name) and its last known status.
class MprisPlayers : public QObject {
  Q_OBJECT

 public:
  explicit MprisPlayers(QDBusConnection bus) : bus_(std::move(bus)) {
    // Listening before listing: a change in between is not lost. The names
    // are not known beforehand, so every change of owner on the bus is
    // heard (the service watcher of Qt 6.4 takes no pattern).
    bus_.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                 SLOT(OwnerChanged(QString, QString, QString)));
    bus_.connect(QString(), kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(PropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
    const QDBusReply<QStringList> names = bus_.interface()->registeredServiceNames();
    for (const QString& name : names.value()) {
      if (!name.startsWith(kNamePrefix)) continue;
      const QDBusReply<QString> owner = bus_.interface()->serviceOwner(name);
      if (!owner.isValid()) continue;
      players_[name].owner = owner.value();
      // Waited for: the first answer must already count every player.
      Store(name, bus_.call(StatusCall(owner.value()), QDBus::Block, kAnswerWithinMs));
    }
  }

  bool AnyPlaying() const {
    for (const auto& [name, player] : players_) {
      if (player.status == kPlaying) return true;
    }
    return false;
  }

 private Q_SLOTS:
  void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                         const QStringList& invalidated, const QDBusMessage& message) {
    if (interface != kPlayerInterface) return;
    const auto status = changed.constFind(kStatus);
    for (auto& [name, player] : players_) {
      if (player.owner != message.service()) continue;
      if (status != changed.constEnd()) {
        player.status = status->toString();
      } else if (invalidated.contains(kStatus)) {
        Ask(name, player.owner);
      }
    }
  }

  void OwnerChanged(const QString& name, const QString&, const QString& new_owner) {
    if (!name.startsWith(kNamePrefix)) return;
    if (new_owner.isEmpty()) {
      players_.erase(name);
      return;
    }
    players_[name] = Player{new_owner, QString()};
    Ask(name, new_owner);
  }

  static QDBusMessage StatusCall(const QString& owner) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(owner, kPath, kProperties, QStringLiteral("Get"));
    call << kPlayerInterface << kStatus;
    return call;
  }

 private:
  struct Player {
    QString owner;
    QString status;
  };

  // Not waited for: a player that has just come may take its time.
  void Ask(const QString& name, const QString& owner) {
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(StatusCall(owner)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, name, owner](QDBusPendingCallWatcher* call) {
              call->deleteLater();
              const auto found = players_.find(name);
              // Gone or replaced meanwhile: the answer is of no one now.
              if (found == players_.end() || found->second.owner != owner) return;
              Store(name, call->reply());
            });
  }

  void Store(const QString& name, const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
    players_[name].status = reply.arguments().front().value<QDBusVariant>().variant().toString();
  }

  QDBusConnection bus_;
  std::map<QString, Player> players_;
};

MprisPlaybackState::MprisPlaybackState(QDBusConnection session_bus)
    : bus_(std::move(session_bus)) {}

MprisPlaybackState::~MprisPlaybackState() = default;

std::optional<bool> MprisPlaybackState::AnyPlaying() {
  if (!bus_.isConnected() || !bus_.interface()) return std::nullopt;
  if (!players_) players_ = std::make_unique<MprisPlayers>(bus_);
  return players_->AnyPlaying();
}

}  // namespace kestrune

#include "mpris_playback_state.moc"

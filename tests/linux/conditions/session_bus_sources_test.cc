#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <chrono>

#include "linux/services/first_answering_idle_time.h"
#include "linux/services/mpris_playback_state.h"
#include "linux/services/session_bus_idle_time.h"
#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

using std::chrono::milliseconds;

class IdleMonitorTest : public BusFixture {
 protected:
  // A mock of the service `method` names, answering `answer`.
  std::unique_ptr<DbusMock> Serve(const SessionBusIdleTime::Method& method,
                                  const std::string& out_signature, const std::string& answer) {
    auto mock = StartOnSession(method.service, method.path, method.interface);
    if (mock) {
      mock->AddMethod(method.path, method.interface, method.name, "", out_signature,
                      "ret = " + answer);
    }
    return mock;
  }
  // Whether `idle` comes to answer `expected` while the bus's news arrive.
  static bool Answers(InputIdleTime& idle, std::optional<milliseconds> expected) {
    return WaitUntil([&] { return idle.IdleFor() == expected; });
  }
};

TEST_F(IdleMonitorTest, EachServiceIsReadInMillisecondsAndNoneWhenAbsent) {
  SessionBusIdleTime mutter(SessionBus(), SessionBusIdleTime::kMutterIdleMonitor);
  SessionBusIdleTime screen_saver(SessionBus(), SessionBusIdleTime::kScreenSaver);
  EXPECT_FALSE(mutter.IdleFor());
  EXPECT_FALSE(screen_saver.IdleFor());

  auto monitor = Serve(SessionBusIdleTime::kMutterIdleMonitor, "t", "123456789");
  auto locker = Serve(SessionBusIdleTime::kScreenSaver, "u", "4500");
  ASSERT_TRUE(monitor && locker);
  // Its coming is heard from the bus, a moment after it is there.
  EXPECT_TRUE(Answers(mutter, milliseconds(123456789)));
  EXPECT_TRUE(Answers(screen_saver, milliseconds(4500)));

  // An answer that is not a count is no answer.
  monitor.reset();
  EXPECT_TRUE(Answers(mutter, std::nullopt));
  monitor = Serve(SessionBusIdleTime::kMutterIdleMonitor, "s", "'soon'");
  ASSERT_TRUE(monitor);
  Settle();
  EXPECT_FALSE(mutter.IdleFor());
}

TEST_F(IdleMonitorTest, TheFirstServiceThatAnswersIsTakenAndAskedAgainEachTime) {
  std::vector<std::unique_ptr<InputIdleTime>> ways;
  ways.push_back(
      std::make_unique<SessionBusIdleTime>(SessionBus(), SessionBusIdleTime::kMutterIdleMonitor));
  ways.push_back(
      std::make_unique<SessionBusIdleTime>(SessionBus(), SessionBusIdleTime::kScreenSaver));
  FirstAnsweringIdleTime idle(std::move(ways));
  EXPECT_FALSE(idle.IdleFor());

  auto locker = Serve(SessionBusIdleTime::kScreenSaver, "u", "4500");
  ASSERT_TRUE(locker);
  EXPECT_TRUE(Answers(idle, milliseconds(4500)));
  // The compositor's own count, once it is there, comes first.
  auto monitor = Serve(SessionBusIdleTime::kMutterIdleMonitor, "t", "61000");
  ASSERT_TRUE(monitor);
  EXPECT_TRUE(Answers(idle, milliseconds(61000)));
  monitor.reset();
  EXPECT_EQ(idle.IdleFor(), milliseconds(4500));
}

constexpr char kPath[] = "/org/mpris/MediaPlayer2";
constexpr char kPlayer[] = "org.mpris.MediaPlayer2.Player";

class MprisTest : public BusFixture {
 protected:
  std::unique_ptr<DbusMock> StartPlayer(const std::string& name, const std::string& status) {
    auto mock = StartOnSession("org.mpris.MediaPlayer2." + name, kPath, kPlayer);
    if (mock) mock->AddProperty(kPath, kPlayer, "PlaybackStatus", QString::fromStdString(status));
    return mock;
  }
  // Changes the status the way a player does: with PropertiesChanged.
  void SetStatus(const std::string& name, const std::string& status) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromStdString("org.mpris.MediaPlayer2." + name),
                                       kPath, "org.freedesktop.DBus.Mock", "UpdateProperties");
    call << QString(kPlayer) << QVariantMap{{"PlaybackStatus", QString::fromStdString(status)}};
    const QDBusMessage reply = SessionBus().call(call);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  }
  static int Count(const std::string& log, const std::string& text) {
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(MprisTest, FollowsPlayersStatusesAndComingsAndGoingsWithoutAskingEachTime) {
  auto video = StartPlayer("video", "Paused");
  auto music = StartPlayer("music", "Playing");
  ASSERT_TRUE(video && music);
  MprisPlaybackState playback(SessionBus());
  EXPECT_EQ(playback.AnyPlaying(), true);

  SetStatus("music", "Stopped");
  EXPECT_TRUE(WaitUntil([&] { return playback.AnyPlaying() == false; }));
  SetStatus("video", "Playing");
  EXPECT_TRUE(WaitUntil([&] { return playback.AnyPlaying() == true; }));

  // Asking often costs the players nothing: they were asked once each.
  for (int i = 0; i < 20; ++i) playback.AnyPlaying();
  EXPECT_EQ(Count(video->Log(), "Get " + std::string(kPath)), 1) << video->Log();

  // A player that quits while playing no longer plays; one that comes
  // playing does.
  video.reset();
  EXPECT_TRUE(WaitUntil([&] { return playback.AnyPlaying() == false; }));
  auto radio = StartPlayer("radio", "Playing");
  ASSERT_TRUE(radio);
  // The mock takes its name before it has the property, so the first
  // question may find none; it then says its status, as a player does.
  SetStatus("radio", "Playing");
  EXPECT_TRUE(WaitUntil([&] { return playback.AnyPlaying() == true; }));
}

TEST_F(MprisTest, OnlyPlayingCountsAndNoPlayersIsNotPlaying) {
  MprisPlaybackState playback(SessionBus());
  EXPECT_EQ(playback.AnyPlaying(), false);
  auto other = StartOnSession("org.example.NotAPlayer", kPath, kPlayer);
  ASSERT_TRUE(other);
  other->AddProperty(kPath, kPlayer, "PlaybackStatus", QString("Playing"));
  auto paused = StartPlayer("paused", "Paused");
  ASSERT_TRUE(paused);
  Settle();
  EXPECT_EQ(playback.AnyPlaying(), false);
}

TEST(NoSessionBusTest, NoBusIsNoAnswer) {
  const QDBusConnection none(QStringLiteral("kestrune-no-such-connection"));
  EXPECT_FALSE(MprisPlaybackState(none).AnyPlaying());
  EXPECT_FALSE(SessionBusIdleTime(none, SessionBusIdleTime::kMutterIdleMonitor).IdleFor());
}

}  // namespace
}  // namespace kestrune

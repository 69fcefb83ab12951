/*
 * Checks which way a session's screens are put into low power and that the request reaches it:
 * GNOME's PowerSaveMode property, KDE's turnOff method or the X server's DPMS. SessionDisplayPower
 * picks the route from the environment it is given and from the services on the session bus. The
 * tests start or leave out mocks for those services, then look at the property, the mock's log or
 * the returned route. Where no way exists, the outcome is one line in log_ that gives the reason.
 */
#include "linux/power/display_power.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusVariant>
#include <sstream>

#include "linux/power/display_service_watch.h"
#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

constexpr const char* kMutterPath = "/org/gnome/Mutter/DisplayConfig";
constexpr const char* kMutterInterface = "org.gnome.Mutter.DisplayConfig";

class DisplayPowerTest : public BusFixture {
 protected:
  std::unique_ptr<DbusMock> StartMutter() {
    auto mutter = StartOnSession(GnomeDisplayPower::kService, kMutterPath, kMutterInterface);
    // The property starts at 0, so reading 1 later can only come from a request. When the mock did
    // not start, the null pointer is passed on for the caller's ASSERT_TRUE.
    if (mutter) mutter->AddProperty(kMutterPath, kMutterInterface, "PowerSaveMode", 0);
    return mutter;
  }

  int PowerSaveMode() {
    QDBusMessage get = QDBusMessage::createMethodCall(GnomeDisplayPower::kService, kMutterPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QString(kMutterInterface) << QString("PowerSaveMode");
    // Properties.Get answers with a variant, which has to be unwrapped before the number can be
    // read. A failed call ends up as 0 too, so a test waiting for 1 keeps polling and does not
    // take an error for success.
    const QDBusMessage reply = SessionBus().call(get);
    return reply.arguments().value(0).value<QDBusVariant>().variant().toInt();
  }

  std::ostringstream log_;
};

TEST_F(DisplayPowerTest, GnomeIsAskedForStandby) {
  auto mutter = StartMutter();
  ASSERT_TRUE(mutter);
  GnomeDisplayPower display(SessionBus(), log_);
  display.EnterLowPower();
  // The property is polled because the write may still be on its way when EnterLowPower returns.
  EXPECT_TRUE(WaitUntil([this] { return PowerSaveMode() == 1; })) << log_.str();
}

TEST_F(DisplayPowerTest, AWaylandSessionUsesGnomeWhenItIsThere) {
  auto mutter = StartMutter();
  ASSERT_TRUE(mutter);
  // The environment lists the session type, the Wayland display and the X display. An X display is
  // named here too, and GNOME's service is still the one used.
  SessionDisplayPower display({"wayland", "wayland-0", ":0"}, SessionBus(), log_);
  display.EnterLowPower();
  EXPECT_TRUE(WaitUntil([this] { return PowerSaveMode() == 1; })) << log_.str();
}

TEST_F(DisplayPowerTest, KdeIsAskedToTurnTheScreensOff) {
  auto kde = StartOnSession(KdeDisplayPower::kService, KdeDisplayPower::kPath,
                            KdeDisplayPower::kInterface);
  ASSERT_TRUE(kde);
  // The three empty strings are the input signature, the output signature and the mock's code:
  // turnOff takes nothing, returns nothing and is merely logged.
  kde->AddMethod(KdeDisplayPower::kPath, KdeDisplayPower::kInterface, "turnOff", "", "", "");
  SessionDisplayPower display({"wayland", "wayland-0", ""}, SessionBus(), log_);
  EXPECT_EQ(display.Route().name, "KDE DPMSControl");
  display.EnterLowPower();
  EXPECT_TRUE(kde->WaitForLog("turnOff")) << log_.str();
}

// Which services run on the session bus, and what the session says of itself.
struct RouteCase {
  const char* what;
  bool mutter;
  bool kde;
  DisplayEnvironment environment;
  const char* route;    // empty: none
  const char* missing;  // with no route
};

TEST_F(DisplayPowerTest, TheRouteFollowsTheSession) {
  // A socket path that does not exist makes opening the X display fail in the same way on each
  // machine, whether or not a real X server runs there.
  const char* kNoX = "unix:/nonexistent/X99";
  const RouteCase cases[] = {
      {"GNOME on Wayland", true, false, {"wayland", "wayland-0", kNoX}, "GNOME PowerSaveMode", ""},
      {"a Wayland display without the session type",
       true,
       false,
       {"", "wayland-0", ""},
       "GNOME PowerSaveMode",
       ""},
      // Its X server's DPMS is the way on GNOME's X11 session.
      {"GNOME on X11", true, false, {"x11", "", kNoX}, "", "cannot open the X display"},
      {"KDE on Wayland", false, true, {"wayland", "wayland-0", kNoX}, "KDE DPMSControl", ""},
      {"KDE on X11", false, true, {"x11", "", kNoX}, "KDE DPMSControl", ""},
      {"both running: GNOME's own session",
       true,
       true,
       {"wayland", "wayland-0", ""},
       "GNOME PowerSaveMode",
       ""},
      {"a Wayland compositor without a service",
       false,
       false,
       {"wayland", "wayland-0", ""},
       "",
       "no display service or X server in this session"},
      {"an unreachable X server", false, false, {"x11", "", kNoX}, "", "cannot open the X display"},
  };
  // The mocks belong to one pass of the loop and end with it, which frees their bus names. Without
  // that, a service from one row would still be found by the next row and change its route.
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<DbusMock> mutter = c.mutter ? StartMutter() : nullptr;
    std::unique_ptr<DbusMock> kde =
        c.kde ? StartOnSession(KdeDisplayPower::kService, KdeDisplayPower::kPath,
                               KdeDisplayPower::kInterface)
              : nullptr;
    // Worked example, "GNOME on X11": Mutter's service is running, but the session type "x11"
    // leads to the X server instead. Opening kNoX fails, so the name stays empty and the reason is
    // "cannot open the X display".
    SessionDisplayPower display(c.environment, SessionBus(), log_);
    const DisplayRoute route = display.Route();
    EXPECT_EQ(route.name, c.route);
    // The reason is compared only for a route that is not available. A row with a route has "" in
    // its last field and matches the "" chosen here.
    EXPECT_EQ(route.Available() ? "" : route.missing, c.missing);
  }
}

TEST_F(DisplayPowerTest, TheWatchHearsADisplayServiceComeAndGo) {
  int changes = 0;
  // The watch has to exist before the service starts, or the first change would be missed. It
  // writes to changes by reference, so the counter is declared ahead of it and outlives it.
  DisplayServiceWatch watch(SessionBus(), [&] { ++changes; });
  auto kde = StartOnSession(KdeDisplayPower::kService, KdeDisplayPower::kPath,
                            KdeDisplayPower::kInterface);
  ASSERT_TRUE(kde);
  EXPECT_TRUE(WaitUntil([&] { return changes == 1; }));
  // Dropping the mock takes its name off the bus, and the watch counts that as the second change.
  kde.reset();
  EXPECT_TRUE(WaitUntil([&] { return changes == 2; }));
}

TEST_F(DisplayPowerTest, WithoutAnyWayOnlyTheLogSaysSo) {
  SessionDisplayPower display({"wayland", "wayland-0", ""}, SessionBus(), log_);
  display.EnterLowPower();
  // The whole log is compared right after the call, so the line must be written before
  // EnterLowPower returns and must be the only one.
  EXPECT_EQ(log_.str(),
            "kestrune: display low power not available: no display service or X server in this "
            "session\n");
}

TEST_F(DisplayPowerTest, AnUnreachableXServerIsOnlyLogged) {
  SessionDisplayPower display({"x11", "", "unix:/nonexistent/X99"}, SessionBus(), log_);
  display.EnterLowPower();
  EXPECT_EQ(log_.str(), "kestrune: display low power not available: cannot open the X display\n");
}

TEST_F(DisplayPowerTest, AnXServerWithoutDpmsIsLeftAlone) {
  // Xvfb offers no DPMS: the request must end in a log line, not an X error.
  int display_pipe[2];
  // Xvfb picks a free display number itself and writes it to the descriptor named by -displayfd.
  // That is 1, its standard output, which is connected to this pipe, so the test cannot collide
  // with a display already in use.
  ASSERT_EQ(pipe(display_pipe), 0);
  ChildProcess xvfb({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "64x64x24"}, {},
                    display_pipe[1]);
  // The parent must close its copy of the write end. While that stays open, the read below gets no
  // end of file if Xvfb exits without a number, and the loop would block for good.
  close(display_pipe[1]);
  std::string number;
  char c;
  while (xvfb.Started() && read(display_pipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(display_pipe[0]);
  // The string is empty when Xvfb could not be started, or when it ended before it wrote a digit.
  if (number.empty()) GTEST_SKIP() << "Xvfb is not available";

  // A number such as "99" becomes the local display ":99". The xvfb object stays in scope to the
  // end of the test, which keeps the server up while it is queried.
  X11DpmsDisplayPower display(":" + number, log_);
  EXPECT_EQ(display.Route().missing, "the X server has no DPMS");
  display.EnterLowPower();
  EXPECT_EQ(log_.str(), "kestrune: display low power not available: the X server has no DPMS\n");
}

}  // namespace
}  // namespace kestrune

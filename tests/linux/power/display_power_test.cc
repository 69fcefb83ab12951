/*
 * Tests how the display is put into low power, by session type. The GNOME cases watch a property
 * of a mock Mutter object change; the others compare the exact log line, since there the request
 * must fail quietly. The log is read right after `EnterLowPower`, so those messages must be
 * written before it returns.
 */
#include "linux/power/display_power.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusVariant>
#include <sstream>

#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

constexpr const char* kMutterPath = "/org/gnome/Mutter/DisplayConfig";
constexpr const char* kMutterInterface = "org.gnome.Mutter.DisplayConfig";

class DisplayPowerTest : public BusFixture {
 protected:
  std::unique_ptr<DbusMock> StartMutter() {
    auto mutter = StartOnSession(GnomeDisplayPower::kService, kMutterPath, kMutterInterface);
    // Starts at 0, so the 1 the tests wait for can only come from the request.
    if (mutter) mutter->AddProperty(kMutterPath, kMutterInterface, "PowerSaveMode", 0);
    return mutter;
  }

  int PowerSaveMode() {
    QDBusMessage get = QDBusMessage::createMethodCall(GnomeDisplayPower::kService, kMutterPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QString(kMutterInterface) << QString("PowerSaveMode");
    const QDBusMessage reply = SessionBus().call(get);
    // An error reply has no such value and ends up as 0, the same as no request; a polling test
    // then just goes on waiting.
    return reply.arguments().value(0).value<QDBusVariant>().variant().toInt();
  }

  std::ostringstream log_;
};

TEST_F(DisplayPowerTest, GnomeIsAskedForStandby) {
  auto mutter = StartMutter();
  ASSERT_TRUE(mutter);
  GnomeDisplayPower display(SessionBus(), log_);
  display.EnterLowPower();
  EXPECT_TRUE(WaitUntil([this] { return PowerSaveMode() == 1; })) << log_.str();
}

TEST_F(DisplayPowerTest, AWaylandSessionUsesGnomeWhenItIsThere) {
  auto mutter = StartMutter();
  ASSERT_TRUE(mutter);
  // Session type, Wayland display and X display. An X display is named as well, and GNOME must
  // still be the one asked.
  SessionDisplayPower display({"wayland", "wayland-0", ":0"}, SessionBus(), log_);
  display.EnterLowPower();
  EXPECT_TRUE(WaitUntil([this] { return PowerSaveMode() == 1; })) << log_.str();
}

TEST_F(DisplayPowerTest, WithoutAnyWayOnlyTheLogSaysSo) {
  // No mock runs and no X display is named, so neither way is open.
  SessionDisplayPower display({"wayland", "wayland-0", ""}, SessionBus(), log_);
  display.EnterLowPower();
  EXPECT_EQ(log_.str(), "kestrune: display low power not available in this session\n");
}

TEST_F(DisplayPowerTest, AnUnreachableXServerIsOnlyLogged) {
  // A socket path that does not exist, so opening the display fails without reaching a real
  // server.
  SessionDisplayPower display({"x11", "", "unix:/nonexistent/X99"}, SessionBus(), log_);
  display.EnterLowPower();
  EXPECT_EQ(log_.str(), "kestrune: display low power failed: cannot open the X display\n");
}

TEST_F(DisplayPowerTest, AnXServerWithoutDpmsIsLeftAlone) {
  // Xvfb offers no DPMS: the request must end in a log line, not an X error.
  int display_pipe[2];
  ASSERT_EQ(pipe(display_pipe), 0);
  // `-displayfd 1` lets the server pick a free display number and print it to the pipe, so
  // parallel runs do not collide.
  ChildProcess xvfb({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "64x64x24"}, {},
                    display_pipe[1]);
  // Only the child may hold the write end, or a server that dies early would leave the read
  // waiting for ever.
  close(display_pipe[1]);
  std::string number;
  char c;
  while (xvfb.Started() && read(display_pipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(display_pipe[0]);
  if (number.empty()) GTEST_SKIP() << "Xvfb is not available";

  // A printed number of 5 becomes ":5".
  X11DpmsDisplayPower display(":" + number, log_);
  display.EnterLowPower();
  EXPECT_EQ(log_.str(), "kestrune: display low power not available: the X server has no DPMS\n");
}

}  // namespace
}  // namespace kestrune

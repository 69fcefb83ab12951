/*
 * Checks that DryRunPowerRequests turns each request into a line of text on a stream. The ways to
 * log off and to switch the screen off, as well as the user's command, come from functions passed
 * to the constructor. The tests compare the stream after each request, and change what those
 * functions return to show that they are called again each time.
 */
#include "linux/power/dry_run_power_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace kestrune {
namespace {

TEST(DryRunPowerRequestsTest, NamesEveryRequestOnItsOwnLine) {
  std::ostringstream out;
  DryRunPowerRequests power(
      out, [] { return std::string("org.kde.Shutdown"); },
      [] {
        return DisplayRoute{"wlroots output power", ""};
      },
      [] {
        // The path and the arguments are joined by a single space and otherwise copied. The
        // unquoted space in the path and the two spaces before -v have to survive in the expected
        // line.
        return UserCommand{"/opt/my tools/backup", "--to \"my disk\"  -v"};
      });
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { power.Request(ActionKind::kShutDown); }, "dry-run: power off\n"},
      {[&] { power.Request(ActionKind::kLogOff); }, "dry-run: log off (org.kde.Shutdown)\n"},
      {[&] { power.Request(ActionKind::kRestart); }, "dry-run: reboot\n"},
      {[&] { power.Request(ActionKind::kForcedShutDown); }, "dry-run: forced power off\n"},
      {[&] { power.Request(ActionKind::kSuspend); }, "dry-run: suspend\n"},
      {[&] { power.Request(ActionKind::kHibernate); }, "dry-run: hibernate\n"},
      {[&] { power.Request(ActionKind::kLock); }, "dry-run: lock (logind LockSession)\n"},
      // The command as the settings hold it, nothing added or taken away.
      {[&] { power.Request(ActionKind::kRunCommand); },
       "dry-run: run /opt/my tools/backup --to \"my disk\"  -v\n"},
      // A hand-edited number names no kind.
      {[&] { power.Request(static_cast<ActionKind>(9)); }, ""},
      {[&] { power.DisplayLowPower(); }, "dry-run: screen off (wlroots output power)\n"},
  };
  for (const auto& [request, line] : cases) {
    // Emptied before each request so that the comparison covers one line only; for the unknown
    // kind it shows that nothing was written.
    out.str("");
    request();
    EXPECT_EQ(out.str(), line);
  }
}

TEST(DryRunPowerRequestsTest, TheRouteIsAskedAtEachRequest) {
  // The session can change under a running program: a line must not name the
  // way that was there at start.
  std::ostringstream out;
  std::string manager = "org.gnome.SessionManager";
  DisplayRoute display{"GNOME PowerSaveMode", ""};
  // Both functions capture local variables by reference, so the assignments below change the
  // answers of an object that already exists.
  DryRunPowerRequests power(
      out, [&] { return manager; }, [&] { return display; });
  EXPECT_TRUE(power.DisplayLowPowerAvailability().available);

  manager = "logind TerminateSession";
  // An empty route name together with a reason stands for "no way". The reason appears in the log
  // line and again in the availability.
  display = {"", "the X server has no DPMS"};
  power.Request(ActionKind::kLogOff);
  power.DisplayLowPower();
  EXPECT_EQ(out.str(),
            "dry-run: log off (logind TerminateSession)\n"
            "dry-run: screen off not available (the X server has no DPMS)\n");
  const ScreenOffAvailability availability = power.DisplayLowPowerAvailability();
  EXPECT_FALSE(availability.available);
  EXPECT_EQ(availability.reason, "the X server has no DPMS");
}

}  // namespace
}  // namespace kestrune

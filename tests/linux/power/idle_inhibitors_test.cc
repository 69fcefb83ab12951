/*
 * Checks how IdleInhibitors keeps a session from going idle through logind and, where they run,
 * the GNOME session manager and the freedesktop power management service. Hold asks each of them
 * for a lock, a second Hold replaces the first, and Release gives them up. Logind's side is judged
 * by the locks it lists, the desktop services by the calls in their mocks' logs. The requests are
 * answered asynchronously, so the checks poll.
 */
#include "linux/power/idle_inhibitors.h"

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusMessage>
#include <string>
#include <vector>

#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

class IdleInhibitorsTest : public BusFixture {
 protected:
  // The locks logind holds, "what|who|why|mode" each.
  std::vector<std::string> Locks() {
    const QDBusMessage reply = SystemBus().call(
        QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                       "org.freedesktop.login1.Manager", "ListInhibitors"));
    std::vector<std::string> locks;
    // A failed call must not look like an empty list, or LocksAre({}) would pass without logind.
    // The placeholder entry matches none of the expected lists.
    if (reply.type() != QDBusMessage::ReplyMessage) return {"no answer"};
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
      QString what, who, why, mode;
      uint uid = 0, pid = 0;
      list.beginStructure();
      // The fields have to be read in the order and with the types that logind sends. The uid and
      // pid are not compared, but they must be consumed before the structure can be closed.
      list >> what >> who >> why >> mode >> uid >> pid;
      list.endStructure();
      locks.push_back((what + "|" + who + "|" + why + "|" + mode).toStdString());
    }
    list.endArray();
    return locks;
  }
  bool LocksAre(const std::vector<std::string>& expected) {
    // The lists must be equal as a whole, so an extra lock fails the check just as a missing one
    // does.
    return WaitUntil([&] { return Locks() == expected; });
  }
};

TEST_F(IdleInhibitorsTest, HoldsOnlyTheIdleLockMovesItWithoutAGapAndLetsItGo) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  auto gnome = StartOnSession("org.gnome.SessionManager", "/org/gnome/SessionManager",
                              "org.gnome.SessionManager");
  ASSERT_TRUE(gnome);
  // The mocks hand out fixed cookies, 41 here and 7 below, so that the later release calls can be
  // traced back to these locks.
  gnome->AddMethod("/org/gnome/SessionManager", "org.gnome.SessionManager", "Inhibit", "susu", "u",
                   "ret = 41");
  gnome->AddMethod("/org/gnome/SessionManager", "org.gnome.SessionManager", "Uninhibit", "u", "",
                   "");
  auto kde =
      StartOnSession("org.freedesktop.PowerManagement", "/org/freedesktop/PowerManagement/Inhibit",
                     "org.freedesktop.PowerManagement.Inhibit");
  ASSERT_TRUE(kde);
  kde->AddMethod("/org/freedesktop/PowerManagement/Inhibit",
                 "org.freedesktop.PowerManagement.Inhibit", "Inhibit", "ss", "u", "ret = 7");
  kde->AddMethod("/org/freedesktop/PowerManagement/Inhibit",
                 "org.freedesktop.PowerManagement.Inhibit", "UnInhibit", "u", "", "");

  IdleInhibitors inhibitors(SystemBus(), SessionBus());
  inhibitors.Hold("Kestrune: 关机 at 23:30");
  EXPECT_TRUE(LocksAre({"idle|Kestrune|Kestrune: 关机 at 23:30|block"}));
  // The 0 is the window id, meaning none, and 8 is the session manager's flag for inhibiting
  // idleness alone, without logout or suspend.
  EXPECT_TRUE(gnome->WaitForLog("Inhibit \"Kestrune\" 0 \"Kestrune: 关机 at 23:30\" 8"));
  EXPECT_TRUE(kde->WaitForLog("Inhibit \"Kestrune\" \"Kestrune: 关机 at 23:30\""));

  inhibitors.Hold("Kestrune: 关机 at 23:40");
  // Only the new reason may be listed: the lock with 23:30 has to be gone as well as the one with
  // 23:40 taken.
  EXPECT_TRUE(LocksAre({"idle|Kestrune|Kestrune: 关机 at 23:40|block"}));
  EXPECT_TRUE(gnome->WaitForLog("Uninhibit 41"));
  EXPECT_TRUE(kde->WaitForLog("UnInhibit 7"));

  inhibitors.Release();
  EXPECT_TRUE(LocksAre({}));
}

TEST_F(IdleInhibitorsTest, WithoutLogindOrDesktopNothingFailsAndARaceLeavesNothingHeld) {
  {
    // Neither logind nor a desktop service is running in this block. It passes when the calls,
    // their late error replies and the destructor go through without trouble.
    IdleInhibitors inhibitors(SystemBus(), SessionBus());
    inhibitors.Hold("Kestrune: 关机 at 23:30");
    inhibitors.Release();
    Settle();
  }
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  IdleInhibitors inhibitors(SystemBus(), SessionBus());
  // Let go before logind answered: the lock that comes is dropped with the answer.
  inhibitors.Hold("Kestrune: 关机 at 23:30");
  inhibitors.Release();
  EXPECT_TRUE(logind->WaitForLog("Inhibit"));
  // The list is empty before the late lock arrives, too, so LocksAre({}) would pass at once.
  // Settling first gives that lock the time to show up if it were kept.
  Settle();
  EXPECT_TRUE(LocksAre({}));
}

}  // namespace
}  // namespace kestrune

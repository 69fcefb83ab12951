/*
 * Tests which inhibitor locks count as blockers of an action. `BlockersOf` is checked alone on a
 * fixed table; `LogindInhibitors` is then asked over the private system bus, with locks really
 * taken at a mock logind. Its answers come through a callback, which `Ask` turns into a return
 * value by running events until it fires.
 */
#include "linux/power/logind_inhibitors.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

TEST(BlockersOfTest, TheActionsLockInBlockOrDelayMode) {
  // The first field is a colon-separated list: "sleep:shutdown" counts for both actions, while
  // "shutdown-extra" must not match by its beginning. The last entry has a mode other than block
  // or delay and is left out.
  const std::vector<InhibitorLock> locks = {
      {"shutdown", "Backup", "Copying", "block"},
      {"sleep:shutdown", "Firefox", "Downloading", "delay"},
      {"idle", "Player", "Playing", "block"},
      {"shutdown-extra", "Odd", "Lookalike", "block"},
      {"sleep", "NetworkManager", "Waiting", "delay"},
      {"shutdown", "Weird", "Unknown mode", "observe"},
  };
  // The names keep the order of the locks: shutdown gives Backup, then Firefox. No lock holds up
  // logging off.
  const struct {
    BlockerScope scope;
    std::vector<std::string> who;
  } rows[] = {
      {BlockerScope::kShutdown, {"Backup", "Firefox"}},
      {BlockerScope::kSleep, {"Firefox", "NetworkManager"}},
      {BlockerScope::kLogOff, {}},
      {BlockerScope::kNone, {}},
  };
  for (const auto& row : rows) {
    std::vector<std::string> who;
    for (const Blocker& blocker : BlockersOf(locks, row.scope)) who.push_back(blocker.who);
    EXPECT_EQ(who, row.who) << static_cast<int>(row.scope);
  }
}

class LogindInhibitorsTest : public BusFixture {
 protected:
  std::optional<std::vector<Blocker>> Ask(LogindInhibitors& source, BlockerScope scope) {
    std::optional<std::vector<Blocker>> answer;
    source.Query(scope, [&answer](std::vector<Blocker> blockers) { answer = std::move(blockers); });
    WaitUntil([&answer] { return answer.has_value(); });
    // Still without a value if nothing came within the wait's five seconds, which differs from an
    // empty list of blockers.
    return answer;
  }

  // Takes a lock at the mock; it lasts as long as the reply's descriptor.
  QDBusMessage Inhibit(const char* what, const char* who, const char* why, const char* mode) {
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                       "org.freedesktop.login1.Manager", "Inhibit");
    call << what << who << why << mode;
    return SystemBus().call(call);
  }
};

TEST_F(LogindInhibitorsTest, ListsTheLocksHeldAtLogind) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // The replies hold the descriptors, so this array keeps the locks alive to the end of the test.
  const QDBusMessage locks[] = {
      Inhibit("shutdown:sleep", "Firefox", "下载中", "block"),
      Inhibit("shutdown", "Backup", "Copying files", "delay"),
      Inhibit("idle", "Player", "Playing", "block"),
  };
  for (const QDBusMessage& lock : locks) ASSERT_EQ(lock.type(), QDBusMessage::ReplyMessage);

  LogindInhibitors source(SystemBus());
  const auto shutdown = Ask(source, BlockerScope::kShutdown);
  ASSERT_TRUE(shutdown);
  // The idle lock does not appear, and the delay lock is listed like the block lock. For sleep
  // below only Firefox is left, as Backup named shutdown alone.
  EXPECT_EQ(BlockingLine(*shutdown, false, UserTexts()), "Firefox: 下载中; Backup: Copying files");
  const auto sleep = Ask(source, BlockerScope::kSleep);
  ASSERT_TRUE(sleep);
  EXPECT_EQ(BlockingLine(*sleep, false, UserTexts()), "Firefox: 下载中");
}

TEST_F(LogindInhibitorsTest, NoLocksNoLogindAndLogOffAllAnswerEmpty) {
  LogindInhibitors source(SystemBus());
  // With no logind on the bus the callback must still come, with an empty list; a caller waiting
  // for it would otherwise be stuck.
  const auto without_logind = Ask(source, BlockerScope::kShutdown);
  ASSERT_TRUE(without_logind);
  EXPECT_TRUE(without_logind->empty());

  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  const auto no_locks = Ask(source, BlockerScope::kShutdown);
  ASSERT_TRUE(no_locks);
  EXPECT_TRUE(no_locks->empty());
  // Held while logging off is asked about, so the empty answer is not for want of locks.
  const QDBusMessage lock = Inhibit("shutdown", "Backup", "Copying", "block");
  const auto log_off = Ask(source, BlockerScope::kLogOff);
  ASSERT_TRUE(log_off);
  EXPECT_TRUE(log_off->empty());
  // The query above already logged a ListInhibitors, so the search begins at the later Inhibit
  // call. The space after "Inhibit" keeps "ListInhibitors" from matching as that start.
  EXPECT_EQ(logind->Log().find("ListInhibitors", logind->Log().find("Inhibit ")), std::string::npos)
      << "logging off asks logind nothing";
}

}  // namespace
}  // namespace kestrune

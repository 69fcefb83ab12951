#include "core/base/action_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/commands/values.h"

namespace kestrune {
namespace {

// What each stored number means, read through every lookup the program uses.
TEST(ActionTableTest, EachStoredNumberNamesItsKindEverywhere) {
  const struct {
    int stored;
    ActionKind kind;
    const char* command_name;
    const char* button_caption;
    const char* name;
    BlockerScope blockers;
    bool overrides_blockers;
  } rows[] = {
      {1, ActionKind::kShutDown, "shutdown", "正常关机", "关机", BlockerScope::kShutdown, false},
      {2, ActionKind::kLogOff, "logoff", "注销", "注销", BlockerScope::kLogOff, false},
      {3, ActionKind::kRestart, "restart", "重启", "重启", BlockerScope::kShutdown, false},
      {4, ActionKind::kForcedShutDown, "force-shutdown", "强制关机", "强行关机",
       BlockerScope::kShutdown, true},
      {5, ActionKind::kSuspend, "suspend", "待机", "挂起", BlockerScope::kSleep, false},
      {6, ActionKind::kHibernate, "hibernate", "休眠", "休眠", BlockerScope::kSleep, false},
      {7, ActionKind::kLock, "lock", "锁定", "锁定", BlockerScope::kNone, false},
      {8, ActionKind::kRunCommand, "command", "运行命令", "运行命令", BlockerScope::kNone, false},
  };
  const UserTexts texts;
  ASSERT_EQ(ActionTable().size(), std::size(rows)) << "a kind without its row below";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    EXPECT_EQ(ActionFromStored(row.stored), row.kind);
    const ActionEntry* entry = FindAction(row.kind);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, row.kind);
    EXPECT_EQ(entry->command_name, row.command_name);
    EXPECT_STREQ(texts[entry->button_caption], row.button_caption);
    EXPECT_STREQ(texts[entry->name], row.name);
    EXPECT_EQ(entry->blockers, row.blockers);
    EXPECT_EQ(entry->overrides_blockers, row.overrides_blockers);
    EXPECT_EQ(ActionName(row.kind), row.command_name);
    EXPECT_EQ(ActionFromName(row.command_name), row.kind);
  }
}

// A hand-edited settings file may hold any number.
TEST(ActionTableTest, NumbersOutsideTheTableNameNoKind) {
  for (const int stored : {0, -1, 9, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(stored);
    const auto kind = static_cast<ActionKind>(stored);
    EXPECT_EQ(FindAction(kind), nullptr);
    EXPECT_EQ(ActionFromStored(stored), std::nullopt);
    EXPECT_EQ(ActionName(kind), "");
  }
}

TEST(ActionTableTest, CommandNamesAreExactAndListedInStoredOrder) {
  for (const char* name : {"Shutdown", "reboot", "force", "", "shutdown ", "Lock", "run"}) {
    EXPECT_EQ(ActionFromName(name), std::nullopt) << name;
  }
  EXPECT_EQ(AcceptedActions(),
            "shutdown, logoff, restart, force-shutdown, suspend, hibernate, lock, command");
  EXPECT_EQ(ActionNames(", ", " or "),
            "shutdown, logoff, restart, force-shutdown, suspend, hibernate, lock or command");
}

}  // namespace
}  // namespace kestrune

/*
 * Fixes the wording of the line that names what holds up an action, and which locks each action
 * asks about. Both tests walk a table and label a mismatch with the row's name or action number,
 * and a failing row does not stop the rest. The forced-close suffix in the first table is the text
 * for an action that the second table marks as overriding.
 */
#include "core/alerts/blocking_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

TEST(BlockingLineTest, FormsTheLine) {
  const Blocker firefox{"Firefox", "下载中"};
  const Blocker backup{"Backup", "Copying files"};
  const Blocker editor{"Editor", "Unsaved document"};
  const Blocker player{"Player", "Playing"};
  const struct {
    const char* name;
    std::vector<Blocker> blockers;
    bool overridden;
    std::string expected;
  } rows[] = {
      {"none", {}, false, ""},
      {"none, forced: still empty", {}, true, ""},
      {"one", {firefox}, false, "Firefox: 下载中"},
      {"three",
       {firefox, backup, editor},
       false,
       "Firefox: 下载中; Backup: Copying files; Editor: Unsaved document"},
      {"four: three and +1",
       {firefox, backup, editor, player},
       false,
       "Firefox: 下载中; Backup: Copying files; Editor: Unsaved document +1"},
      {"forced", {firefox}, true, "Firefox: 下载中 (将被强制关闭)"},
      {"forced, more than three",
       {firefox, backup, editor, player, player},
       true,
       "Firefox: 下载中; Backup: Copying files; Editor: Unsaved document +2 (将被强制关闭)"},
      {"no reason: the name alone", {{"Firefox", ""}}, false, "Firefox"},
      {"no name: the reason alone", {{"", "Reason"}}, false, "Reason"},
      {"blank entries are not counted", {{"", " "}, firefox}, false, "Firefox: 下载中"},
      {"line breaks become blanks", {{"A\nB", "one\r\ntwo\t"}}, false, "A B: one  two"},
      {"an overlong entry is cut by characters",
       {{"长", std::string(60, 'x')}},
       false,
       "长: " + std::string(37, 'x') + "..."},
  };
  // The overlong entry shows how the cut counts: 长, the colon and the blank are 3 characters, 37
  // of the 60 x follow to make 40, then come the dots. Counted in UTF-8 bytes, 长 alone would take
  // 3 and fewer x would fit.
  for (const auto& row : rows) {
    EXPECT_EQ(BlockingLine(row.blockers, row.overridden, UserTexts()), row.expected) << row.name;
  }
}

TEST(BlockerScopeTest, EachActionByItsLocks) {
  const struct {
    std::int32_t action;
    BlockerScope scope;
    bool overrides;
  } rows[] = {
      {1, BlockerScope::kShutdown, false}, {2, BlockerScope::kLogOff, false},
      {3, BlockerScope::kShutdown, false}, {4, BlockerScope::kShutdown, true},
      {5, BlockerScope::kSleep, false},    {6, BlockerScope::kSleep, false},
      {0, BlockerScope::kNone, false},     {7, BlockerScope::kNone, false},
  };
  for (const auto& row : rows) {
    // The cast lets the table reach 0 and 7 as well, which ask about nothing and override nothing.
    const auto kind = static_cast<ActionKind>(row.action);
    EXPECT_EQ(BlockerScopeOf(kind), row.scope) << row.action;
    EXPECT_EQ(OverridesBlockers(kind), row.overrides) << row.action;
  }
}

}  // namespace
}  // namespace kestrune

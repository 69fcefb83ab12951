#include "core/alerts/action_words.h"

#include <gtest/gtest.h>

#include <string>

#include "core/base/action_table.h"

namespace kestrune {
namespace {

// The warning's line at 30 seconds and the notice's body, per action and
// language. The six actions that end the session or sleep keep the line the
// warning has always shown; a lock or a command asks no one to save files.
TEST(ActionWordsTest, EachActionSaysWhatItDoesInEveryLanguage) {
  const char* const kSaveLine[] = {
      "离系统关机还有30秒,请注意保存尚未保存的文件...",
      "離系統關機還有30秒,請注意儲存尚未儲存的檔案...",
      "Shutting down in 30 s. Please save your unsaved files...",
  };
  const char* const kSaveBody[] = {
      "请注意保存尚未保存的文件...",
      "請注意儲存尚未儲存的檔案...",
      "Please save your unsaved files...",
  };
  const Language kLanguages[] = {Language::kSimplifiedChinese, Language::kTraditionalChinese,
                                 Language::kEnglish};
  const struct {
    ActionKind kind;
    // Per language as above; null: the line that asks to save files.
    const char* line[3];
    const char* body[3];
  } rows[] = {
      {ActionKind::kShutDown, {}, {}},
      {ActionKind::kLogOff, {}, {}},
      {ActionKind::kRestart, {}, {}},
      {ActionKind::kForcedShutDown, {}, {}},
      {ActionKind::kSuspend, {}, {}},
      {ActionKind::kHibernate, {}, {}},
      {ActionKind::kLock,
       {"离锁定屏幕还有30秒。", "離鎖定螢幕還有30秒。", "Locking the screen in 30 s."},
       {"屏幕将被锁定,程序保持打开。", "螢幕將被鎖定,程式保持開啟。",
        "The screen will be locked; your programs stay open."}},
      {ActionKind::kRunCommand,
       {"离运行 backup.sh 还有30秒。", "離執行 backup.sh 還有30秒。", "Running backup.sh in 30 s."},
       {"将运行 backup.sh。", "將執行 backup.sh。", "backup.sh will be started."}},
      // A hand-edited number requests nothing; its warning reads as it always did.
      {static_cast<ActionKind>(99), {}, {}},
  };
  ASSERT_EQ(std::size(rows), ActionTable().size() + 1) << "a kind without its row below";
  for (const auto& row : rows) {
    for (std::size_t l = 0; l < std::size(kLanguages); ++l) {
      SCOPED_TRACE(testing::Message()
                   << static_cast<int>(row.kind) << " " << LanguageTag(kLanguages[l]));
      const ActionWords words = WordsOf(row.kind, "backup.sh", UserTexts(kLanguages[l]));
      EXPECT_EQ(words.warning_before + "30" + words.warning_after,
                row.line[l] ? row.line[l] : kSaveLine[l]);
      EXPECT_EQ(words.notice_body, row.body[l] ? row.body[l] : kSaveBody[l]);
    }
  }
}

}  // namespace
}  // namespace kestrune

/*
 * Starts the program once per row with a stored language and a list of preferred ones, then reads
 * texts from the main window, the tray hint, the countdown and the warning window. The checks
 * follow the order in which these texts appear: captions after the start, the countdown after
 * arming, the warning near the target. The settings file is compared last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

struct LanguageRow {
  const char* name;
  const char* stored;  // the "Lang" line, or null for none
  std::vector<std::string> preferred;
  const char* caption;
  const char* shut_down_button;
  const char* countdown_line;
  const char* warning_line;
  const char* cancel;
};

// Armed at 10:00:00.250 for 10:00:40 with the warning: every part of the
// program speaks the chosen language, and the file says the same as before.
TEST(LanguageChoiceTest, TheWholeProgramSpeaksTheChosenLanguage) {
  // No stored value and "auto" both leave the choice to the preferred list, where German ends up
  // with English texts. A stored code wins over the list, as "en" does over zh-CN, and zh_HK gives
  // the same texts as zh-TW.
  const LanguageRow rows[] = {
      {"system Chinese",
       nullptr,
       {"zh-CN"},
       "NivoKestrune V3.2(定时关机)",
       "正常关机",
       "距离挂起还有0小时0分38秒",
       "离系统关机还有30秒,请注意保存尚未保存的文件...",
       "取消"},
      {"system Taiwan",
       nullptr,
       {"zh-TW", "en-US"},
       "NivoKestrune V3.2(定時關機)",
       "正常關機",
       "距離睡眠還有0小時0分38秒",
       "離系統關機還有30秒,請注意儲存尚未儲存的檔案...",
       "取消"},
      {"system German",
       "auto",
       {"de-DE"},
       "NivoKestrune V3.2 (Shutdown Timer)",
       "Shut down",
       "Suspend in 0 h 0 min 38 s",
       "Shutting down in 30 s. Please save your unsaved files...",
       "Cancel"},
      {"stored English",
       "en",
       {"zh-CN"},
       "NivoKestrune V3.2 (Shutdown Timer)",
       "Shut down",
       "Suspend in 0 h 0 min 38 s",
       "Shutting down in 30 s. Please save your unsaved files...",
       "Cancel"},
      {"stored Hong Kong",
       "zh_HK",
       {"en-US"},
       "NivoKestrune V3.2(定時關機)",
       "正常關機",
       "距離睡眠還有0小時0分38秒",
       "離系統關機還有30秒,請注意儲存尚未儲存的檔案...",
       "取消"},
  };
  for (const LanguageRow& row : rows) {
    SCOPED_TRACE(row.name);
    Harness h;
    h.preferred_languages = row.preferred;
    h.timers.aimed_lateness_ms = 250;
    // SD=5 is standby: the countdown line names it, while the warning line speaks of shutting down
    // all the same.
    const std::string ini =
        std::string("[CB]\nRBFS=1\nWarn=1\n[Set]\nRQ=2026/12/15\nSJ=10:00:40\nSD=5\n") +
        (row.stored ? std::string("Lang=") + row.stored + "\n" : "");
    h.PutIni(ini);
    StartShown(h);
    EXPECT_EQ(h.form->window.Caption(), row.caption);
    EXPECT_EQ(h.form->shut_down_button.Caption(), row.shut_down_button);
    EXPECT_EQ(h.form->tray.HintLines(), std::vector<std::string>{row.caption})
        << "the hint names the caption's version";

    Click(h, h.form->start_button);
    ASSERT_TRUE(Armed(*h.form));
    h.timers.Advance(1000);
    // One second after arming it is 10:00:01.250, which leaves 38.75 seconds; the fraction is cut,
    // so the line says 38.
    EXPECT_EQ(h.form->countdown_label.Caption(), row.countdown_line);
    // Goes on second by second and stops at the first sight of the window, while its label still
    // says 30. The limit of 40 ends the loop if the window does not come.
    for (int tick = 0; tick < 40 && !h.warn->window.Visible(); ++tick) h.timers.Advance(1000);
    ASSERT_TRUE(h.warn->window.Visible());
    EXPECT_EQ(h.warn->seconds_label.Caption(), row.warning_line);
    EXPECT_EQ(h.warn->cancel_button.Caption(), row.cancel);
    EXPECT_EQ(h.Ini(), ini) << "the language changes nothing in the file";
  }
}

}  // namespace
}  // namespace kestrune

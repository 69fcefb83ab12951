/*
 * Starts the program with no settings file and checks the defaults that reach the form, its tray
 * hint and its settings, then that the start neither created the file nor opened a dialog.
 */
#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace kestrune {
namespace {

TEST(StartupTest, FirstStartWithoutFileUsesDefaultsAndWritesNothing) {
  Harness h;
  h.Start();
  EXPECT_FALSE(h.form->Loading());
  EXPECT_EQ(h.form->window.Caption(), "NivoKestrune V3.2(定时关机)");
  EXPECT_EQ(h.form->tray.HintLines(), std::vector<std::string>{"NivoKestrune V3.2(定时关机)"})
      << "the caption's version";
  EXPECT_EQ(h.form->state_pane.Caption(), "无定时任务");
  EXPECT_TRUE(h.form->date_mode_button.Checked());
  EXPECT_TRUE(h.form->shut_down_button.Checked());
  EXPECT_EQ(h.form->settings.minutes, 30);
  // Same day and second as the harness clock's start, 10:00:00.250.
  EXPECT_EQ(h.form->settings.date_text, "2026/12/15");
  EXPECT_EQ(h.form->settings.time_text, "10:00:00");
  EXPECT_EQ(h.form->app_path, "C:\\Program Files\\Kestrune\\");
  EXPECT_FALSE(h.files.Exists(Harness::kIniPath));
  EXPECT_TRUE(h.dialogs.log.empty());
}

}  // namespace
}  // namespace kestrune

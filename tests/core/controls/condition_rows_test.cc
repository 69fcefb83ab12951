#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controls/main_window_controls.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The condition rows take the pickers' row and one more below it: inside the
// timing frame, clear of the mode row and of each other, and the action group
// moved down by the added row.
TEST(ConditionRowsTest, TheRowsFitTheTimingFrameWithoutOverlap) {
  const FixedLocaleFormats formats = ChineseStyleFormats();
  const MainWindowControls w(formats, UserTexts());
  const Bounds frame = w.timing_group.GetBounds();
  const Bounds mode_row = w.timing_mode_group.GetBounds();
  const std::vector<Control*> row = w.ConditionRow();
  for (std::size_t i = 0; i < row.size(); ++i) {
    const Bounds b = row[i]->GetBounds();
    SCOPED_TRACE(row[i]->Name());
    EXPECT_EQ(row[i]->Parent(), &w.timing_group);
    EXPECT_GE(b.top, mode_row.top + mode_row.height);
    EXPECT_LE(b.top + b.height, frame.height - 4) << "inside the frame";
    EXPECT_LE(b.left + b.width, frame.width - 2) << "inside the frame";
    EXPECT_FALSE(row[i]->Visible()) << "the design shows the date";
    for (std::size_t j = i + 1; j < row.size(); ++j) {
      EXPECT_FALSE(Overlap(b, row[j]->GetBounds())) << row[j]->Name();
    }
  }
  EXPECT_GE(w.action_group.GetBounds().top, frame.top + frame.height);
  // The line that takes the action group's place while armed, all its rows
  // inside that place.
  const Bounds line = w.countdown_label.GetBounds();
  const Bounds room = w.action_group.GetBounds();
  EXPECT_GE(line.top, room.top);
  EXPECT_LE(line.top + line.height, room.top + room.height);
  // The third choice stands between the other two and the repeat box.
  const Bounds third = w.condition_mode_button.GetBounds();
  EXPECT_GE(third.left,
            w.countdown_mode_button.GetBounds().left + w.countdown_mode_button.GetBounds().width);
  EXPECT_LE(third.left + third.width, w.repeat_box.GetBounds().left);
}

// Every editor is read out by a name of its own; the boxes by their captions.
TEST(ConditionRowsTest, EveryEditorHasASpokenName) {
  const FixedLocaleFormats formats = ChineseStyleFormats();
  for (Language language :
       {Language::kSimplifiedChinese, Language::kTraditionalChinese, Language::kEnglish}) {
    const MainWindowControls w(formats, UserTexts(language));
    for (const Control* control : w.ConditionRow()) {
      SCOPED_TRACE(control->Name() + " in " + std::string(LanguageTag(language)));
      if (dynamic_cast<const CheckBox*>(control) || dynamic_cast<const Label*>(control)) {
        EXPECT_FALSE(control->Caption().empty());
      } else {
        EXPECT_FALSE(control->AccessibleName().empty());
      }
    }
  }
}

}  // namespace
}  // namespace kestrune

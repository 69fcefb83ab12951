/*
 * Checks the seven day toggles of the main window: their order, captions, spoken names, places and
 * starting state. Each test builds the controls from pinned formats and texts and only reads them,
 * so no window is shown and no event is raised. The formats decide which day comes first and the
 * texts decide the words, and the tests vary one while holding the other still.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/controls/main_window_controls.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

// Goes by DaysInWeekOrder, so the result tells both the order and the words; a right caption on
// the wrong day shows up as a wrong sequence.
std::vector<std::string> Captions(const MainWindowControls& w) {
  std::vector<std::string> captions;
  for (std::chrono::weekday day : w.DaysInWeekOrder())
    captions.push_back(w.DayToggle(day).Caption());
  return captions;
}

// The week starts where the locale says, and the toggles stand and take the
// focus in that order; each keeps its own name whatever its place.
TEST(DayTogglesTest, StandInTheLocalesWeekOrder) {
  const struct {
    std::chrono::weekday first;
    std::vector<std::string> captions;
    std::vector<std::string> names;
  } cases[] = {
      {std::chrono::Monday,
       {"一", "二", "三", "四", "五", "六", "日"},
       {"CBDayMon", "CBDayTue", "CBDayWed", "CBDayThu", "CBDayFri", "CBDaySat", "CBDaySun"}},
      {std::chrono::Sunday,
       {"日", "一", "二", "三", "四", "五", "六"},
       {"CBDaySun", "CBDayMon", "CBDayTue", "CBDayWed", "CBDayThu", "CBDayFri", "CBDaySat"}},
      {std::chrono::Saturday,
       {"六", "日", "一", "二", "三", "四", "五"},
       {"CBDaySat", "CBDaySun", "CBDayMon", "CBDayTue", "CBDayWed", "CBDayThu", "CBDayFri"}},
  };
  for (const auto& c : cases) {
    // Names the failing row by the number of its first day, where Sunday is 0, Monday 1 and
    // Saturday 6.
    SCOPED_TRACE(c.first.c_encoding());
    FixedLocaleFormats formats = ChineseStyleFormats();
    // Set before the window is built, because the order is read straight after construction.
    formats.SetFirstDayOfWeek(c.first);
    const MainWindowControls w(formats, UserTexts());
    EXPECT_EQ(Captions(w), c.captions);

    std::vector<std::string> tab_names;
    for (const Control* control : w.TabOrder()) {
      // The cast picks the toggles out of the whole tab order. Any other ToggleButton among the
      // controls would appear in this list and fail the comparison.
      if (dynamic_cast<const ToggleButton*>(control)) tab_names.push_back(control->Name());
    }
    EXPECT_EQ(tab_names, c.names);

    // Left to right without overlap, in the date picker's room left of the
    // time label, which stays where it was.
    int right = w.date_label.GetBounds().left;
    // right holds the edge of the toggle before, starting at the left of the date label. Toggles
    // may touch but not overlap, and the last may end exactly where the time label begins.
    for (std::chrono::weekday day : w.DaysInWeekOrder()) {
      const Bounds b = w.DayToggle(day).GetBounds();
      EXPECT_GE(b.left, right) << w.DayToggle(day).Name();
      right = b.left + b.width;
    }
    EXPECT_LE(right, w.time_label.GetBounds().left);
  }
}

TEST(DayTogglesTest, CaptionsAndSpokenNamesInEachLanguage) {
  const struct {
    Language language;
    std::vector<std::string> captions;
    const char* monday;
    const char* sunday;
  } cases[] = {
      {Language::kSimplifiedChinese,
       {"一", "二", "三", "四", "五", "六", "日"},
       "星期一",
       "星期日"},
      {Language::kTraditionalChinese,
       {"一", "二", "三", "四", "五", "六", "日"},
       "星期一",
       "星期日"},
      {Language::kEnglish, {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}, "Monday", "Sunday"},
  };
  // The same formats serve all languages, so the week starts on Monday in every row, even in
  // English. Only the words may differ.
  const FixedLocaleFormats formats = ChineseStyleFormats();
  for (const auto& c : cases) {
    const MainWindowControls w(formats, UserTexts(c.language));
    EXPECT_EQ(Captions(w), c.captions);
    EXPECT_EQ(w.DayToggle(std::chrono::Monday).AccessibleName(), c.monday);
    EXPECT_EQ(w.DayToggle(std::chrono::Sunday).AccessibleName(), c.sunday);
  }
}

// The toggles are on although hidden, so whoever first turns repeat on starts with all days
// chosen.
TEST(DayTogglesTest, DesignStateIsEveryDayOnAndHidden) {
  const FixedLocaleFormats formats = ChineseStyleFormats();
  const MainWindowControls w(formats, UserTexts());
  for (const ToggleButton& toggle : w.day_toggles) {
    EXPECT_TRUE(toggle.Checked()) << toggle.Name();
    EXPECT_FALSE(toggle.Visible()) << toggle.Name() << ": the design has repeat off";
    EXPECT_EQ(toggle.Parent(), &w.timing_group);
  }
}

}  // namespace
}  // namespace kestrune

/*
 * Checks the places of the two buttons and the blocking line for several caption widths. The
 * postpone button grows with its caption, the pair stays centred, and the window widens only once
 * the buttons no longer fit.
 */
#include "core/alerts/warning_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrune {
namespace {

TEST(WarningLayoutTest, ButtonsSideBySideCentredWideningOnlyWhenNeeded) {
  const struct {
    const char* name;
    int text_width;
    WarningLayout expected;
  } rows[] = {
      {"a usual caption: the window as it was",
       70,
       {418, 115, {106, 77, 99, 30}, {213, 77, 99, 30}, {10, 27, 400, 13}}},
      {"a caption just filling the button",
       75,
       {418, 115, {106, 77, 99, 30}, {213, 77, 99, 30}, {10, 27, 400, 13}}},
      {"a wider caption: a wider button, still no wider window",
       120,
       {418, 115, {83, 77, 144, 30}, {235, 77, 99, 30}, {10, 27, 400, 13}}},
      {"too wide for the window: widened just enough",
       300,
       {451, 115, {10, 77, 324, 30}, {342, 77, 99, 30}, {26, 27, 400, 13}}},
  };
  // The numbers follow from the caption plus 24, at least 99, with 8 between the buttons. For 120
  // that is 144 + 8 + 99 = 251, leaving 167 of 418 and a left edge of 83. For 300 it is 431, and
  // 10 on either side makes 451.
  for (const auto& row : rows) {
    const WarningLayout layout = LayOutWarningWindow(row.text_width);
    EXPECT_EQ(layout.client_width, row.expected.client_width) << row.name;
    EXPECT_EQ(layout.client_height, row.expected.client_height) << row.name;
    EXPECT_EQ(layout.postpone, row.expected.postpone) << row.name;
    EXPECT_EQ(layout.cancel, row.expected.cancel) << row.name;
    EXPECT_EQ(layout.blocking_line, row.expected.blocking_line) << row.name;
    // Centred: the same room on both sides, to the pixel the halving allows.
    const int right_room = layout.client_width - (layout.cancel.left + layout.cancel.width);
    // An odd remainder cannot be split evenly: 167 gives 83 on the left and 84 on the right.
    EXPECT_LE(std::abs(right_room - layout.postpone.left), 1) << row.name;
  }
}

}  // namespace
}  // namespace kestrune

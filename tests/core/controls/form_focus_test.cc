/*
 * Feeds sequences of focus reports to a FormFocus and checks the boolean that comes back, which is
 * true when the report counts as an activation of the main form. The tracker remembers earlier
 * reports, so the lines of a test build on one another and can't be reordered.
 */
#include "core/controls/form_focus.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

constexpr FocusHolder kMain = FocusHolder::kMain;
constexpr FocusHolder kOther = FocusHolder::kOther;
constexpr FocusHolder kNone = FocusHolder::kNone;

TEST(FormFocusTest, OnlyAChangeOfTheProgramsFocusedFormActivatesTheMainForm) {
  FormFocus focus;
  EXPECT_TRUE(focus.Entered(kMain)) << "the first activation";
  // A message box, a menu, another program or the tray took the focus and
  // gave it back: none of them is reported.
  EXPECT_FALSE(focus.Entered(kMain));
  // A report of kNone does not wipe out the memory of kMain: the kMain after it still returns
  // false, while a kMain after kOther returns true.
  EXPECT_FALSE(focus.Entered(kNone));
  EXPECT_FALSE(focus.Entered(kMain));
  EXPECT_FALSE(focus.Entered(kOther)) << "the warning window has no activation of its own";
  EXPECT_FALSE(focus.Entered(kOther));
  EXPECT_TRUE(focus.Entered(kMain)) << "from the warning window, as after Cancel";
  EXPECT_EQ(focus.Holder(), kMain);
}

TEST(FormFocusTest, OnlyTheFirstShowingOfTheMainFormCountsAsItsActivation) {
  FormFocus shown_first;
  EXPECT_TRUE(shown_first.MainShown()) << "the window manager kept the focus elsewhere";
  EXPECT_FALSE(shown_first.Entered(kMain)) << "the focus that follows is no second activation";
  EXPECT_FALSE(shown_first.MainShown());
  shown_first.Entered(kOther);
  EXPECT_FALSE(shown_first.MainShown()) << "a later showing is no activation";
  EXPECT_TRUE(shown_first.Entered(kMain));

  // The reverse order needs a new object, because shown_first has already used up its first
  // showing.
  FormFocus focused_first;
  EXPECT_TRUE(focused_first.Entered(kMain));
  EXPECT_FALSE(focused_first.MainShown()) << "the showing that brought the focus";
}

}  // namespace
}  // namespace kestrune

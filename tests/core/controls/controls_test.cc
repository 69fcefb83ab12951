/*
 * Drives the main window's controls without the program around them and checks which events a call
 * raises and what state the handlers see. The fixture hangs handlers on the controls, shows the
 * window and lets the handlers write to one log, which the tests compare in order. Methods
 * beginning with Set act as the program and those beginning with User as the person at the screen;
 * the latter need a control that is shown and enabled, together with what holds it. The minutes
 * editor has a fixture of its own, since it is hidden in the design state. The last test reads
 * only the order of the controls.
 */
#include "core/controls/controls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/controls/main_window_controls.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The main window's controls on their own, every event written to one log as
// "<control> click|change <state seen inside the handler>".
class ControlEventsTest : public ::testing::Test {
 protected:
  // The handlers are attached after the controls are built and before Show, so an event raised by
  // showing the window would land in the log that DesignStateRaisedNothing expects to be empty.
  ControlEventsTest() : formats_(ChineseStyleFormats()), w_(formats_, UserTexts()) {
    for (CheckBox* box : {&w_.start_at_logon_box, &w_.repeat_box, &w_.warn_box}) {
      // The pointer is captured by value because the loop variable is gone by the time a click
      // arrives, while the control it points to lives as long as the fixture. Checked is read
      // inside the handler, so the log proves that the state had changed before the click was
      // raised.
      box->OnClick = [this, box](Control&) {
        log_.push_back(box->Name() + " click " + (box->Checked() ? "on" : "off"));
      };
    }
    for (RadioButton* radio :
         {&w_.date_mode_button, &w_.countdown_mode_button, &w_.shut_down_button, &w_.log_off_button,
          &w_.restart_button, &w_.forced_shut_down_button, &w_.suspend_button,
          &w_.hibernate_button}) {
      // Logging both groups, not just the clicked button, shows whether the old sibling was
      // already unchecked when the handler ran.
      radio->OnClick = [this, radio](Control&) {
        log_.push_back(radio->Name() + " click " + CheckedRadios());
      };
    }
    for (DateTimePicker* picker : {&w_.date_picker, &w_.time_picker}) {
      picker->OnChange = [this, picker](Control&) { log_.push_back(picker->Name() + " change"); };
    }
    // The text is read inside the handler, so the entry holds the new text. The quotes keep an
    // empty text visible, as in RZFenZhong change "".
    w_.minutes_edit.OnChange = [this](Control&) {
      log_.push_back("RZFenZhong change \"" + w_.minutes_edit.Text() + "\"");
    };
    w_.start_button.OnClick = [this](Control&) { log_.push_back("BTNStart click"); };
    // User actions need a shown window, as the HiddenWindow case proves by hiding it again, so
    // without this line the tests that click would find an empty log.
    w_.window.Show();
  }

  // The checked radio buttons of both groups, as the handler sees them.
  std::string CheckedRadios() const {
    std::string names;
    // The list order fixes the order in the result: timing buttons first, then action buttons,
    // whatever was clicked last. With one button checked in each group the result looks like
    // "RBDe+RBStandby"; a group with none checked adds nothing.
    for (const RadioButton* radio :
         {&w_.date_mode_button, &w_.countdown_mode_button, &w_.shut_down_button, &w_.log_off_button,
          &w_.restart_button, &w_.forced_shut_down_button, &w_.suspend_button,
          &w_.hibernate_button}) {
      if (radio->Checked()) names += (names.empty() ? "" : "+") + radio->Name();
    }
    return names;
  }

  // Must stay above w_: members are built in the order of declaration, and the controls are built
  // from these formats.
  FixedLocaleFormats formats_;
  MainWindowControls w_;
  std::vector<std::string> log_;
};

// Pins the starting point the other tests count on: date mode, shutdown and 30 minutes.
TEST_F(ControlEventsTest, DesignStateRaisedNothing) {
  EXPECT_EQ(CheckedRadios(), "RBDateTime+RBShutdown");
  EXPECT_EQ(w_.minutes_edit.Text(), "30");
  EXPECT_THAT(log_, IsEmpty());
}

// Six calls give four clicks, because a set to the state already held is silent while each toggle
// by the user changes the state.
TEST_F(ControlEventsTest, CheckBoxClicksOnEveryChangeFromProgramOrUser) {
  w_.warn_box.SetChecked(true);
  w_.warn_box.SetChecked(true);  // same state: nothing
  w_.warn_box.SetChecked(false);
  w_.warn_box.SetChecked(false);
  w_.warn_box.UserToggle();
  w_.warn_box.UserToggle();
  EXPECT_THAT(log_, ElementsAre("CBWarn click on", "CBWarn click off", "CBWarn click on",
                                "CBWarn click off"));
}

TEST_F(ControlEventsTest, RadioButtonUnchecksSiblingsSilentlyThenClicks) {
  // Set by the program and still logged: a radio button that becomes checked raises its click
  // whoever checked it.
  w_.countdown_mode_button.SetChecked(true);
  // Only the timing group changed; the check box sharing the parent is untouched.
  w_.suspend_button.UserClick();
  w_.date_mode_button.UserClick();
  // In the first entry RBDateTime is already missing, so the sibling is unchecked before the click
  // is raised. It has no entry of its own, because being unchecked raises no click.
  EXPECT_THAT(log_, ElementsAre("RBDe click RBDe+RBShutdown", "RBStandby click RBDe+RBStandby",
                                "RBDateTime click RBDateTime+RBStandby"));
  EXPECT_FALSE(w_.repeat_box.Checked());
}

TEST_F(ControlEventsTest, RadioButtonRaisesNothingWhenRecheckedOrUnchecked) {
  w_.date_mode_button.SetChecked(true);  // already checked
  w_.date_mode_button.UserClick();       // a user click on the checked one
  // The program may leave a group with nothing checked; the action group then adds no name to
  // CheckedRadios.
  w_.shut_down_button.SetChecked(false);
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_EQ(CheckedRadios(), "RBDateTime");
  // Checking it again raises its click, as for any unchecked button.
  w_.shut_down_button.SetChecked(true);
  EXPECT_THAT(log_, ElementsAre("RBShutdown click RBDateTime+RBShutdown"));
}

TEST_F(ControlEventsTest, ProgramSetsOfPickersRaiseNothingUserChangesDo) {
  // Kept to prove that SetDate leaves the time part alone. The tests compare seconds and
  // milliseconds of this value with those after the set.
  const DateTime design = w_.date_picker.Value();
  w_.date_picker.SetDate(EncodeDate(2027, 3, 4));
  w_.time_picker.SetTime(EncodeTime(7, 8, 9));
  // SetValue replaces date and time together and is as silent as the two partial setters.
  w_.time_picker.SetValue(EncodeDateTime(2027, 1, 1, 1, 1, 1));
  EXPECT_THAT(log_, IsEmpty());
  // The date part and the time part are replaced on their own.
  EXPECT_EQ(DatePart(w_.date_picker.Value()), EncodeDate(2027, 3, 4));
  EXPECT_EQ(DecodeTime(w_.date_picker.Value()).millisecond, DecodeTime(design).millisecond);
  EXPECT_EQ(DecodeTime(w_.date_picker.Value()).second, DecodeTime(design).second);

  // UserSetValue hands over a complete value, unlike UserSetShown. The time picker held 2027-01-01
  // 01:01:01 and afterwards equals 06:00:00 alone, with no date left in it.
  w_.date_picker.UserSetValue(EncodeDate(2027, 3, 5));
  w_.time_picker.UserSetValue(EncodeTime(6, 0, 0));
  EXPECT_THAT(log_, ElementsAre("DateTimePicker1 change", "DateTimePicker2 change"));
  EXPECT_EQ(w_.time_picker.Value(), EncodeTime(6, 0, 0));
}

TEST_F(ControlEventsTest, APickerTakesOnlyThePartItShowsFromTheUser) {
  w_.date_picker.SetValue(EncodeDateTime(2027, 3, 4, 21, 30, 15));
  w_.time_picker.SetValue(EncodeDateTime(2027, 3, 4, 21, 30, 15));
  // What each editor hands over: its own part, and whatever it holds besides.
  const DateTime shown = EncodeDateTime(2031, 12, 24, 6, 5, 4);

  // Both pickers get the same value, so the difference in the results comes from the picker. The
  // date picker takes 2031-12-24 and keeps 21:30:15; the time picker takes 06:05:04 and keeps
  // 2027-03-04.
  w_.date_picker.UserSetShown(shown);
  w_.time_picker.UserSetShown(shown);

  EXPECT_EQ(w_.date_picker.Value(), EncodeDateTime(2031, 12, 24, 21, 30, 15));
  EXPECT_EQ(w_.time_picker.Value(), EncodeDateTime(2027, 3, 4, 6, 5, 4));
  EXPECT_THAT(log_, ElementsAre("DateTimePicker1 change", "DateTimePicker2 change"));
}

// What the user does to a control that cannot be worked: nothing happens.
struct InoperableCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique within the list.
  const char* name;
  // Runs before user_action on a window in its design state, and must raise no logged event
  // itself, since the log is checked only after both.
  std::function<void(MainWindowControls&)> make_inoperable;
  std::function<void(MainWindowControls&)> user_action;
};

// Joins the logging fixture with the case parameter, so each case starts with a new window and an
// empty log.
class InoperableControlTest : public ControlEventsTest,
                              public ::testing::WithParamInterface<InoperableCase> {};

TEST_P(InoperableControlTest, IgnoresTheUser) {
  // The state is taken before the control is made inoperable, so a value lost by disabling or
  // hiding would fail the test just like one changed by the user.
  const std::string radios = CheckedRadios();
  const bool repeat = w_.repeat_box.Checked();
  const std::string minutes = w_.minutes_edit.Text();
  const DateTime date = w_.date_picker.Value();
  GetParam().make_inoperable(w_);
  GetParam().user_action(w_);
  EXPECT_THAT(log_, IsEmpty());
  EXPECT_EQ(CheckedRadios(), radios);
  EXPECT_EQ(w_.repeat_box.Checked(), repeat);
  EXPECT_EQ(w_.minutes_edit.Text(), minutes);
  EXPECT_EQ(w_.date_picker.Value(), date);
}

// Only the group is disabled. The cases that use this act on controls inside it, and so prove that
// a disabled parent is enough to block them.
void DisableGBSet(MainWindowControls& w) {
  w.timing_group.SetEnabled(false);
}
// Hides the group and not the button in it, to show that a hidden parent blocks the user as well.
void HideGBOption(MainWindowControls& w) {
  w.action_group.SetVisible(false);
}
void HideWindow(MainWindowControls& w) {
  w.window.Hide();
}
// The minutes editor starts hidden, and that alone makes it refuse typing. A case about another
// obstacle has to show it first.
void ShowMinutes(MainWindowControls& w) {
  w.minutes_edit.SetVisible(true);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InoperableControlTest,
    ::testing::Values(
        InoperableCase{"RadioInDisabledGBSet", DisableGBSet,
                       [](MainWindowControls& w) { w.countdown_mode_button.UserClick(); }},
        InoperableCase{"CheckBoxInDisabledGBSet", DisableGBSet,
                       [](MainWindowControls& w) { w.repeat_box.UserToggle(); }},
        InoperableCase{
            "PickerInDisabledGBSet", DisableGBSet,
            [](MainWindowControls& w) { w.date_picker.UserSetValue(EncodeDate(2030, 1, 1)); }},
        InoperableCase{
            "EditorInDisabledGBSet",
            [](MainWindowControls& w) {
              // With the editor shown, the disabled group is the only thing left that can refuse
              // the text. Without this step the case would repeat HiddenEditor.
              ShowMinutes(w);
              DisableGBSet(w);
            },
            [](MainWindowControls& w) { EXPECT_FALSE(w.minutes_edit.UserSetText("5")); }},
        InoperableCase{
            "HiddenEditor", [](MainWindowControls&) {},
            [](MainWindowControls& w) { EXPECT_FALSE(w.minutes_edit.UserSetText("5")); }},
        InoperableCase{
            "HiddenPicker", [](MainWindowControls& w) { w.date_picker.SetVisible(false); },
            [](MainWindowControls& w) { w.date_picker.UserSetValue(EncodeDate(2030, 1, 1)); }},
        InoperableCase{"DisabledRadio",
                       [](MainWindowControls& w) { w.countdown_mode_button.SetEnabled(false); },
                       [](MainWindowControls& w) { w.countdown_mode_button.UserClick(); }},
        InoperableCase{"RadioInHiddenGBOption", HideGBOption,
                       [](MainWindowControls& w) { w.log_off_button.UserClick(); }},
        InoperableCase{"HiddenButton",
                       [](MainWindowControls& w) { w.start_button.SetVisible(false); },
                       [](MainWindowControls& w) { w.start_button.UserClick(); }},
        InoperableCase{"HiddenWindow", HideWindow,
                       [](MainWindowControls& w) {
                         // Three kinds of control are tried, because the hidden window must stop
                         // those inside a group and the start button alike.
                         w.repeat_box.UserToggle();
                         w.countdown_mode_button.UserClick();
                         w.start_button.UserClick();
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// Disabling stops the user only. Sets by the program still change the state and raise the usual
// clicks, so handlers must be ready for events from disabled controls.
TEST_F(ControlEventsTest, ProgramSetsWorkOnInoperableControls) {
  w_.timing_group.SetEnabled(false);
  w_.repeat_box.SetChecked(true);
  w_.countdown_mode_button.SetChecked(true);
  EXPECT_THAT(log_, ElementsAre("CBRepeat click on", "RBDe click RBDe+RBShutdown"));
  // A control outside the disabled box still answers the user.
  w_.warn_box.UserToggle();
  // Only the last entry is compared, as the two before it were checked above.
  EXPECT_EQ(log_.back(), "CBWarn click on");
}

// Observers differ from OnClick and OnChange: they also hear of changes that raise no event, such
// as a radio button being unchecked or a label being hidden.
TEST_F(ControlEventsTest, ObserversSeeEveryChangeAndNothingElse) {
  std::vector<std::string> seen;
  // Holds the handles until the end of the test. It is declared after seen, so the handles are
  // destroyed before the list that the callbacks write to.
  std::vector<Subscription> subscriptions;
  // The vector type is spelled out because the addresses have different pointer types, from which
  // a bare braced list could not deduce one.
  for (Control* c :
       std::vector<Control*>{&w_.repeat_box, &w_.date_mode_button, &w_.countdown_mode_button,
                             &w_.date_label, &w_.minutes_edit, &w_.date_picker}) {
    subscriptions.push_back(
        c->Subscribe([&seen](const Control& control) { seen.push_back(control.Name()); }));
  }
  w_.date_label.SetVisible(true);  // already shown
  // This set and those around it repeat a value already held: date mode and 30 minutes are the
  // design state, and the picker gets back its own value.
  w_.date_mode_button.SetChecked(true);
  w_.minutes_edit.SetIntValue(30);
  w_.date_picker.SetValue(w_.date_picker.Value());
  EXPECT_THAT(seen, IsEmpty());

  w_.date_label.SetVisible(false);
  w_.repeat_box.SetChecked(true);
  // One call, two entries: the sibling RBDateTime is reported first as it is unchecked, then RBDe
  // as it is checked.
  w_.countdown_mode_button.SetChecked(true);
  w_.minutes_edit.SetIntValue(31);
  w_.date_picker.SetDate(EncodeDate(2027, 1, 1));
  EXPECT_THAT(seen, ElementsAre("Label2", "CBRepeat", "RBDateTime", "RBDe", "RZFenZhong",
                                "DateTimePicker1"));
}

// ---- the minutes editor ----

class MinutesEditorTest : public ControlEventsTest {
 protected:
  // The base fixture has already shown the window; the editor must be visible too, or UserSetText
  // would return false.
  MinutesEditorTest() { w_.minutes_edit.SetVisible(true); }
  NumericEdit& edit() { return w_.minutes_edit; }
};

// Typing is not held to the minimum, so 0 can be read while the focus is still in the editor.
// Leaving raises it to 1 and raises a second change.
TEST_F(MinutesEditorTest, TypingZeroChangesAtOnceAndLeavingMakesItOne) {
  EXPECT_TRUE(edit().UserSetText("0"));
  EXPECT_EQ(edit().IntValue(), 0);
  edit().UserLeave();
  EXPECT_EQ(edit().Text(), "1");
  EXPECT_EQ(edit().IntValue(), 1);
  EXPECT_THAT(log_, ElementsAre("RZFenZhong change \"0\"", "RZFenZhong change \"1\""));
}

// Leaving does two things: it clamps the value to 1 through 10000 and writes it in the locale's
// form. So 10000 is within bounds and still becomes "10,000", (7) reads as -7 and ends as 1, and
// 007 only loses its zeros.
TEST_F(MinutesEditorTest, LeavingClampsToTheBoundsAndRewritesTheText) {
  struct Case {
    const char* typed;
    const char* after_leave;
    std::int32_t value;
  };
  for (const Case& c : {Case{"12345", "10,000", 10000}, Case{"10000", "10,000", 10000},
                        Case{"10001", "10,000", 10000}, Case{"99999999999999", "10,000", 10000},
                        Case{"1234", "1,234", 1234}, Case{"1", "1", 1}, Case{"-5", "1", 1},
                        Case{"(7)", "1", 1}, Case{"007", "7", 7}}) {
    // The rows share one editor. Each typed text differs from the one the row before left behind,
    // so every row starts with a change for the typing.
    log_.clear();
    ASSERT_TRUE(edit().UserSetText(c.typed)) << c.typed;
    edit().UserLeave();
    EXPECT_EQ(edit().Text(), c.after_leave) << c.typed;
    EXPECT_EQ(edit().IntValue(), c.value) << c.typed;
    // A text that needs no rewrite raises nothing more.
    std::vector<std::string> expected = {std::string("RZFenZhong change \"") + c.typed + "\""};
    // The second change is expected only where leaving rewrites the text; of these rows, only "1"
    // stays as typed.
    if (std::string(c.typed) != c.after_leave) {
      expected.push_back(std::string("RZFenZhong change \"") + c.after_leave + "\"");
    }
    EXPECT_EQ(log_, expected) << c.typed;
  }
}

TEST_F(MinutesEditorTest, LeavingAnUnchangedTextRaisesNothing) {
  edit().UserLeave();
  // The program's set already writes the grouped form "10,000", so leaving finds nothing to
  // rewrite. The change raised by the set itself is cleared before the check.
  edit().SetIntValue(10000);
  log_.clear();
  edit().UserLeave();
  EXPECT_EQ(edit().Text(), "10,000");
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(MinutesEditorTest, ReadingAnEmptyTextPutsTheMinimumInFirst) {
  EXPECT_TRUE(edit().UserSetText(""));
  EXPECT_EQ(edit().Text(), "");
  // IntValue is not a plain read here: on an empty text it writes the minimum into the editor and
  // raises a change. The order of the checks matters, since Text is "" before this call and "1"
  // after it.
  EXPECT_EQ(edit().IntValue(), 1);
  EXPECT_EQ(edit().Text(), "1");
  EXPECT_THAT(log_, ElementsAre("RZFenZhong change \"\"", "RZFenZhong change \"1\""));
}

// The bounds apply on leaving, not to the program, so 20000, -5 and 0 are stored as given. With
// these formats -5 is shown as "(5)". The second 1234 raises nothing.
TEST_F(MinutesEditorTest, ProgramSetRaisesChangeOnlyForADifferentValue) {
  edit().SetIntValue(30);  // the design value
  EXPECT_THAT(log_, IsEmpty());
  edit().SetIntValue(1234);
  edit().SetIntValue(1234);
  edit().SetIntValue(20000);  // not clamped by the program
  edit().SetIntValue(-5);
  edit().SetIntValue(0);
  EXPECT_THAT(log_, ElementsAre("RZFenZhong change \"1,234\"", "RZFenZhong change \"20,000\"",
                                "RZFenZhong change \"(5)\"", "RZFenZhong change \"0\""));
  EXPECT_EQ(edit().IntValue(), 0);
  edit().SetIntValue(-5);
  // The value comes back from a text shown with parentheses, so reading must undo the format that
  // setting applied.
  EXPECT_EQ(edit().IntValue(), -5);
  // An empty text shows no value, so any value set differs from it.
  edit().UserSetText("");
  log_.clear();
  edit().SetIntValue(1);
  EXPECT_THAT(log_, ElementsAre("RZFenZhong change \"1\""));
}

TEST_F(MinutesEditorTest, RefusesCharactersOtherThanDigitsSignAndParentheses) {
  // A refusal concerns the whole text, so "30" stays in place. Position counts as well as
  // character: "5-" and "+-5" hold only permitted characters and are still refused. The last entry
  // is a full-width zero, which is not taken as a digit.
  for (const char* typed : {"abc", "1.5", "1e3", "5-", "1 000", " 5", "+-5", "5+", "０"}) {
    EXPECT_FALSE(edit().UserSetText(typed)) << typed;
  }
  EXPECT_EQ(edit().Text(), "30");
  EXPECT_THAT(log_, IsEmpty());
  // Grouping commas and an empty text are accepted too, though the test's name does not list them.
  for (const char* typed : {"-5", "+5", "(5)", "1,234", "", "45"}) {
    EXPECT_TRUE(edit().UserSetText(typed)) << typed;
  }
}

// Values are read before leaving the editor, so the bounds do not apply yet: 0 stays 0 and -45
// stays negative. Numbers too large for 32 bits stop at the limits of the type instead of
// wrapping.
TEST_F(MinutesEditorTest, ReadsWhatWasTyped) {
  struct Case {
    const char* typed;
    std::int32_t value;
  };
  for (const Case& c :
       {Case{"45", 45}, Case{"+45", 45}, Case{"-45", -45}, Case{"(45)", -45}, Case{"1,234", 1234},
        Case{"0", 0}, Case{"99999999999", INT32_MAX}, Case{"-99999999999", INT32_MIN}}) {
    ASSERT_TRUE(edit().UserSetText(c.typed)) << c.typed;
    EXPECT_EQ(edit().IntValue(), c.value) << c.typed;
  }
}

// The keyboard walks the controls that take the focus in the design's order;
// the frames and the status bar hold a place in the window order only.
TEST(MainWindowOrderTest, TheTabOrderIsTheWindowOrderWithoutFrames) {
  const FixedLocaleFormats formats = ChineseStyleFormats();
  const MainWindowControls w(formats, UserTexts());
  std::vector<std::string> names;
  // Hidden controls are listed as well: the day toggles and the minutes editor are hidden in the
  // design state and still have their places. A new control that takes the focus must be added to
  // the expected list where it stands.
  for (const Control* control : w.TabOrder()) names.push_back(control->Name());
  EXPECT_THAT(
      names, ElementsAre("CBAutoRun", "RBDateTime", "RBDe", "RBCondition", "CBRepeat", "RZFenZhong",
                         "DateTimePicker2", "DateTimePicker1", "CBDayMon", "CBDayTue", "CBDayWed",
                         "CBDayThu", "CBDayFri", "CBDaySat", "CBDaySun", "CBWaitProgram",
                         "EDProgram", "CBWaitAway", "EDAwayMinutes", "CBWaitPlayback",
                         "CBWaitQuiet", "EDQuietMinutes", "EDQuietCpu", "EDQuietNet", "RBShutdown",
                         "RBLogoff", "RBRestart", "RBForce", "RBStandby", "RBDormancy", "RBLock",
                         "RBCommand", "EDCommand", "BTNCommand", "EDCommandArgs", "BTNStop",
                         "BTNAtOnce", "BTNStart", "CBWarn", "BTNUpdate", "BTNCloseScreen"));
  // Only the presence of the frames is checked here, not their position.
  const std::vector<Control*> window_order = w.WindowOrder();
  for (const Control* frame :
       {&w.timing_group, &w.timing_mode_group, &w.action_group, &w.status_bar}) {
    EXPECT_THAT(window_order, ::testing::Contains(frame)) << frame->Name();
  }
}

}  // namespace
}  // namespace kestrune

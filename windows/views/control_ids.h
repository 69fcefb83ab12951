#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrune {

// The dialog IDs of the program's controls. They never change between
// versions, so automation and accessibility tools can find each control by
// GetDlgItem on its window (every control is a direct child of its window).
struct ControlIdEntry {
  std::string_view name;
  int id;
};

inline constexpr ControlIdEntry kControlIds[] = {
    // The main window, class "TFormKestrune".
    {"CBAutoRun", 1001},
    {"RBDateTime", 1002},
    {"RBDe", 1003},
    {"CBRepeat", 1004},
    {"DateTimePicker1", 1005},
    {"DateTimePicker2", 1006},
    {"RZFenZhong", 1007},
    {"RBShutdown", 1008},
    {"RBLogoff", 1009},
    {"RBRestart", 1010},
    {"RBForce", 1011},
    {"RBStandby", 1012},
    {"RBDormancy", 1013},
    {"CBWarn", 1014},
    {"BTNCloseScreen", 1015},
    {"BTNStart", 1016},
    {"BTNStop", 1017},
    {"BTNAtOnce", 1018},
    {"BTNUpdate", 1019},
    {"RzStatusBar1", 1020},
    {"LabInfo", 1021},
    {"GBSet", 1022},
    {"RzGroupBox2", 1023},
    {"Label1", 1024},
    {"Label2", 1025},
    {"Label3", 1026},
    {"Label4", 1027},
    {"GBOption", 1028},
    {"RzGlyphStatus1", 1029},
    {"RzGlyphStatus2", 1030},
    {"CBDayMon", 1031},
    {"CBDayTue", 1032},
    {"CBDayWed", 1033},
    {"CBDayThu", 1034},
    {"CBDayFri", 1035},
    {"CBDaySat", 1036},
    {"CBDaySun", 1037},
    {"RBLock", 1038},
    {"RBCommand", 1039},
    {"LabCommand", 1040},
    {"EDCommand", 1041},
    {"BTNCommand", 1042},
    {"LabCommandArgs", 1043},
    {"EDCommandArgs", 1044},
    {"RBCondition", 1045},
    {"CBWaitProgram", 1046},
    {"EDProgram", 1047},
    {"CBWaitAway", 1048},
    {"EDAwayMinutes", 1049},
    {"LabAwayMinutes", 1050},
    {"CBWaitPlayback", 1051},
    {"CBWaitQuiet", 1052},
    {"EDQuietMinutes", 1053},
    {"LabQuietMinutes", 1054},
    {"LabQuietCpu", 1055},
    {"EDQuietCpu", 1056},
    {"LabQuietCpuUnit", 1057},
    {"LabQuietNet", 1058},
    {"EDQuietNet", 1059},
    {"LabQuietNetUnit", 1060},
    // The warning window, class "TFormWarn".
    {"LabSec", 2001},
    {"ProgressBar1", 2002},
    {"BTNCancel", 2003},
    {"BTNPostpone", 2004},
    {"LabBlock", 2005},
};

// Each control has an ID of its own and none is 0, which GetDlgItem would
// not find.
constexpr bool EveryControlIdIsItsOwn() {
  for (const ControlIdEntry& entry : kControlIds) {
    if (entry.id == 0) return false;
    for (const ControlIdEntry& other : kControlIds) {
      if (&other != &entry && (other.id == entry.id || other.name == entry.name)) return false;
    }
  }
  return true;
}
static_assert(EveryControlIdIsItsOwn(), "a control ID is 0 or given twice");

// The ID of a control by its name. A name without one is the program's
// fault, never a window without an ID: in a constant expression it does not
// compile, at run time it throws std::out_of_range.
constexpr int ControlIdOf(std::string_view name) {
  for (const ControlIdEntry& entry : kControlIds) {
    if (entry.name == name) return entry.id;
  }
  throw std::out_of_range("no control ID for " + std::string(name));
}

// Parts of the status bar status_bar, in order.
inline constexpr int kClockPart = 0;
inline constexpr int kStatusPane1Part = 1;
inline constexpr int kStatusPane2Part = 2;

inline constexpr const wchar_t* kMainWindowClass = L"TFormKestrune";
inline constexpr const wchar_t* kWarnWindowClass = L"TFormWarn";

}  // namespace kestrune

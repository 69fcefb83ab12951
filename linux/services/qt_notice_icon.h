#pragma once

#include <QString>
#include <string>

namespace kestrune {

// The icon a notice names: "kestrune" where the icon is installed in the
// icon theme, else the picture the build leaves beside the program
// (kestrune.png, as a file URI), so that a program run from its build tree
// shows its icon too; "kestrune" when neither is there.
QString NoticeIcon(const std::string& executable_path);

}  // namespace kestrune

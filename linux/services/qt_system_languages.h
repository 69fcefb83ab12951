#pragma once

#include <string>
#include <vector>

namespace kestrune {

// The user's preferred languages for the program's texts, most preferred
// first ("zh-CN", "en-US"), from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as
// Qt reads them.
std::vector<std::string> SystemUiLanguages();

}  // namespace kestrune

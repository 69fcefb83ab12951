#pragma once

#include <string>
#include <vector>

namespace kestrune {

// The user's preferred display languages, most preferred first ("zh-TW",
// "en-US"), as Windows lists them for the user.
std::vector<std::string> SystemUiLanguages();

}  // namespace kestrune

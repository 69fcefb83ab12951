/*
 * Filters single-dash options out of an argument list and looks up the path of the running
 * program. The filter walks the list once; an option that takes a value moves the index past it as
 * well.
 */
#include "linux/services/run_options.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrune {

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments) {
  static const char* const kTakeValue[] = {
      "-platform",    "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
      "-qwindowicon", "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
      "-display",     "-geometry",           "-title",         "-name",   "-qmljsdebugger"};
  static const char* const kOwnWithValue[] = {"--at", "--in", "--postpone", "--action"};
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool own_with_value = std::find(std::begin(kOwnWithValue), std::end(kOwnWithValue),
                                          argument) != std::end(kOwnWithValue);
    // Tested before the dash rule so that a value starting with a dash survives: "--in -5" keeps
    // both words, while a lone "-5" is dropped.
    if (own_with_value) {
      kept.push_back(argument);
      if (i + 1 < arguments.size()) kept.push_back(arguments[++i]);
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-') {
      // "-style=x" matches no table entry, so one word goes; "-style x" loses two.
      const bool takes_value =
          std::find(std::begin(kTakeValue), std::end(kTakeValue), argument) != std::end(kTakeValue);
      if (takes_value) ++i;
    } else {
      kept.push_back(argument);
    }
  }
  return kept;
}

std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace kestrune

/*
 * Takes the dry-run switch out of the arguments and passes the rest on in their order.
 */
#include "windows/services/run_options.h"

#include <string_view>

namespace kestrune {

RunOptions ParseRunOptions(const std::vector<std::string>& arguments,
                           const char* dry_run_variable) {
  RunOptions options;
  // The text must be exactly "1"; "true" or "01" does not turn it on.
  options.dry_run = dry_run_variable != nullptr && std::string_view(dry_run_variable) == "1";
  for (const std::string& argument : arguments) {
    if (argument == kDryRunArgument) {
      options.dry_run = true;
    } else {
      options.arguments.push_back(argument);
    }
  }
  return options;
}

}  // namespace kestrune

/*
 * Merges the parsed start options, the environment value and a pending arm into one record for
 * this run.
 */
#include "core/program/run_options.h"

#include <string_view>

namespace kestrune {

RunOptions ResolveRunOptions(const std::vector<std::string>& arguments, const StartOptions& start,
                             bool arm, const char* dry_run_variable) {
  RunOptions options;
  // Only exactly "1" counts, so "true" asks for nothing; null is tested first because string_view
  // must not be built from it.
  options.dry_run =
      start.dry_run || (dry_run_variable != nullptr && std::string_view(dry_run_variable) == "1");
  options.in_tray = arm || start.minimized;
  for (const std::string& argument : arguments) {
    if (argument != "--dry-run" && argument != "--minimized") options.arguments.push_back(argument);
  }
  return options;
}

}  // namespace kestrune

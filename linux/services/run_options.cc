#include "linux/services/run_options.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrune {

bool DryRunRequested(const std::vector<std::string>& arguments, const char* variable) {
  if (variable && std::string(variable) == "1") return true;
  return std::find(arguments.begin(), arguments.end(), kDryRunArgument) != arguments.end();
}

bool MinimizedRequested(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), kMinimizedArgument) != arguments.end();
}

std::string ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace kestrune

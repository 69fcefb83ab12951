/*
 * Asks Windows for the executable's path and the command line, and hands both on as UTF-8.
 */
#include "windows/services/module_path.h"

#include <windows.h>

#include "core/program/command_line.h"
#include "os/windows/utf16.h"

namespace kestrune {

std::string ExecutablePath() {
  // Long paths exceed MAX_PATH; grow until the name fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    // A truncated name returns the full buffer size, so only a smaller length is complete;
    // otherwise the buffer grows from 260 to 520, 1040 and so on.
    if (length < buffer.size()) {
      buffer.resize(length);
      return WideToUtf8(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments = SplitCommandLine(WideToUtf8(GetCommandLineW()));
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return arguments;
}

}  // namespace kestrune

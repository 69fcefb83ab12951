#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrune {

// A process as the system's process list shows it.
struct RunningProcess {
  DWORD id = 0;
  // The executable's file name, without its folder ("firefox.exe").
  std::wstring executable;
};

// Every process of the machine now; none when the list cannot be taken.
std::optional<std::vector<RunningProcess>> SystemRunningProcesses();

// Whether a process of `executable` answers to what the user named: the same
// file name in any case, with or without ".exe", and the folder of a full
// path left aside.
bool IsProgramNamed(const std::wstring& executable, const std::wstring& wanted);

}  // namespace kestrune

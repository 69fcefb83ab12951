#pragma once

namespace kestrune {

// Makes every later DLL load, the system's own delay loads included, search
// the system folder only: a portable exe in Downloads sits beside whatever
// else was downloaded, and a DLL there with a system DLL's name would be
// loaded in its place. False where the system has no such setting (Windows 7
// without its loader update); the program's own late loads name the system
// folder in any case (late_bound_function.h).
bool SearchDllsInSystemFolderOnly();

}  // namespace kestrune

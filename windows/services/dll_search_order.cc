#include "windows/services/dll_search_order.h"

#include <windows.h>

namespace kestrune {

bool SearchDllsInSystemFolderOnly() {
  // Looked up, not imported: an import Windows 7 lacks would keep the exe
  // from starting at all.
  using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (kernel32 == nullptr) return false;
  const auto set_default = reinterpret_cast<SetDefaultDllDirectoriesCall>(
      reinterpret_cast<void*>(GetProcAddress(kernel32, "SetDefaultDllDirectories")));
  return set_default != nullptr && set_default(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

}  // namespace kestrune

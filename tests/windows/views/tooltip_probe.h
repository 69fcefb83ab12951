#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "os/windows/utf16.h"

namespace kestrune {

// The tooltip window `owner` shows its controls' hints with; null for none.
inline HWND TooltipOf(HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
  } search{owner, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (std::wstring(name) != TOOLTIPS_CLASSW || GetWindow(window, GW_OWNER) != s.owner)
          return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The tip of the tool `id` of `owner`; empty when there is none.
inline std::string TipText(HWND tooltip, HWND owner, UINT_PTR id) {
  wchar_t text[512] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner;
  tool.uId = id;
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
  return WideToUtf8(text);
}

}  // namespace kestrune

// The floor Kestrune.exe is measured against under Wine: a plain Win32 window
// of the main window's client size (486 x 378), static, nothing but the system
// DLLs. With /label TEXT it holds one static control with that text in the
// default GUI font, as any Win32 program showing the same Chinese text would.
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"BareWin32Window";
  RegisterClassExW(&window_class);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT bounds = {0, 0, 486, 378};
  AdjustWindowRect(&bounds, style, FALSE);
  HWND window = CreateWindowExW(0, window_class.lpszClassName, L"Bare Win32 window", style,
                                CW_USEDEFAULT, CW_USEDEFAULT, bounds.right - bounds.left,
                                bounds.bottom - bounds.top, nullptr, nullptr, instance, nullptr);
  // Read by hand: CommandLineToArgvW would bring SHELL32 into a window that needs none.
  if (const wchar_t* text = std::wcsstr(GetCommandLineW(), L"/label ")) {
    text += 7;
    while (*text == L' ' || *text == L'"') ++text;
    wchar_t caption[1024] = {};
    std::wcsncpy(caption, text, 1023);
    if (wchar_t* quote = std::wcschr(caption, L'"')) *quote = L'\0';
    HWND label = CreateWindowExW(0, L"STATIC", caption, WS_CHILD | WS_VISIBLE, 16, 16, 454, 270,
                                 window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
  }
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

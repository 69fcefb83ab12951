// A program that owns one top-level window giving a shutdown block reason, as
// an application in the middle of saving would. Arguments: the window's title
// and the reason. Runs until its window is closed.
#include <windows.h>

namespace {

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = ProbeProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"KestruneBlockerProbe";
  RegisterClassW(&window_class);
  HWND window = CreateWindowExW(0, window_class.lpszClassName, argv[1], WS_OVERLAPPEDWINDOW, 0, 0,
                                200, 100, nullptr, nullptr, window_class.hInstance, nullptr);
  if (!window) return 3;
  // Its result is not this program's business: the test reads what the
  // system reports, stub or not.
  ShutdownBlockReasonCreate(window, argv[2]);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

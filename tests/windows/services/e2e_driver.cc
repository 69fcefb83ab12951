// Drives the real Kestrune.exe from outside, through its windows' classes and
// control IDs, the way automation tools see it: countdown mode, one minute,
// log off, the warning, Start; then the status panes, the settings file, the
// warning window, and finally the program's own log-off ending the session.
//
// Usage: kestrune_e2e_driver <folder holding Kestrune.exe>
// Writes one line per check to stdout and to <folder>\e2e.log, and creates
// <folder>\main-ready and <folder>\warning-shown while the configured main
// window and the warning window are on screen (for screenshots). Exit code 0 when every check
// before the session end passed; the session end itself may take this process down with it, so the
// log is what the caller reads.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "windows/views/control_ids.h"

namespace {

std::wstring folder;
int failures = 0;

void Log(const std::wstring& line) {
  const std::wstring text = line + L"\r\n";
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
  const HANDLE file = CreateFileW((folder + L"\\e2e.log").c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  FlushFileBuffers(file);
  CloseHandle(file);
}

void Check(bool ok, const std::wstring& what) {
  Log((ok ? L"PASS " : L"FAIL ") + what);
  if (!ok) ++failures;
}

void Touch(const std::wstring& name) {
  const HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

// Keeps this thread's own window (the end-of-session receiver) responsive.
void Pump(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
}

struct Finder {
  const wchar_t* class_name;
  DWORD process;
  bool visible_only;
  HWND found;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM lparam) {
  auto* finder = reinterpret_cast<Finder*>(lparam);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == finder->process && std::wcscmp(name, finder->class_name) == 0 &&
      (!finder->visible_only || IsWindowVisible(window))) {
    finder->found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindWindowOf(DWORD process, const wchar_t* class_name, bool visible_only) {
  Finder finder{class_name, process, visible_only, nullptr};
  EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&finder));
  return finder.found;
}

HWND WaitForWindow(DWORD process, const wchar_t* class_name, DWORD timeout_ms) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  while (GetTickCount64() < end) {
    if (HWND window = FindWindowOf(process, class_name, true)) return window;
    Pump(100);
  }
  return nullptr;
}

HWND Item(HWND window, const char* name) {
  return GetDlgItem(window, kestrune::ControlIdOf(name));
}

// The control's own visibility, whether or not its window is shown.
bool Shown(HWND control) {
  return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::wstring Text(HWND window) {
  wchar_t buffer[512] = {};
  SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

// A status bar part's text, read through a buffer in the program's memory.
std::wstring StatusPart(HANDLE process, HWND bar, int part) {
  void* remote = VirtualAllocEx(process, nullptr, 1024, MEM_COMMIT, PAGE_READWRITE);
  if (remote == nullptr) return L"<no memory>";
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(remote));
  wchar_t buffer[512] = {};
  SIZE_T read = 0;
  ReadProcessMemory(process, remote, buffer, sizeof buffer - sizeof(wchar_t), &read);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return buffer;
}

// The settings file in the ANSI code page, as text.
std::wstring SettingsFile() {
  const HANDLE file = CreateFileW((folder + L"\\Kestrune.ini").c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return L"";
  char bytes[4096];
  DWORD read = 0;
  ReadFile(file, bytes, sizeof bytes, &read, nullptr);
  CloseHandle(file);
  std::wstring text(read, L'\0');
  text.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(read),
                                                           text.data(), static_cast<int>(read))));
  return text;
}

std::wstring ProfileValue(const wchar_t* section, const wchar_t* key) {
  wchar_t value[64] = {};
  GetPrivateProfileStringW(section, key, L"<missing>", value, 64,
                           (folder + L"\\Kestrune.ini").c_str());
  return value;
}

// The end of the session reaches every top-level window; this one records it.
LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_QUERYENDSESSION) {
    Log(L"PASS the session is ending (WM_QUERYENDSESSION reached the driver)");
    return TRUE;
  }
  if (message == WM_ENDSESSION && wparam) {
    Log(L"PASS the session ended (WM_ENDSESSION)");
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void CreateSessionWindow() {
  WNDCLASSW window_class = {};
  window_class.lpfnWndProc = &SessionWindowProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"KestruneE2eSession";
  RegisterClassW(&window_class);
  CreateWindowW(L"KestruneE2eSession", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                GetModuleHandleW(nullptr), nullptr);
}

int SecondsShown(const std::wstring& label) {
  const std::wstring before = L"离系统关机还有";
  const std::wstring after = L"秒,请注意保存尚未保存的文件...";
  if (label.rfind(before, 0) != 0 || label.size() <= before.size() + after.size() ||
      label.compare(label.size() - after.size(), after.size(), after) != 0) {
    return -1;
  }
  return _wtoi(label.substr(before.size(), label.size() - before.size() - after.size()).c_str());
}

PROCESS_INFORMATION Launch(int show_command) {
  std::wstring command = L"\"" + folder + L"\\Kestrune.exe\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (show_command >= 0) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show_command);
  }
  PROCESS_INFORMATION program = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &program)) {
    program.hProcess = nullptr;
  }
  return program;
}

bool EndedWithZero(const PROCESS_INFORMATION& program, DWORD timeout_ms) {
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  while (WaitForSingleObject(program.hProcess, 0) != WAIT_OBJECT_0) {
    if (GetTickCount64() > end) return false;
    Pump(100);
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(program.hProcess, &code);
  return code == 0;
}

// Waits for a message box of the process, checks its text and presses one of
// its buttons.
bool AnswerBox(DWORD process, const std::wstring& text, int button) {
  const HWND box = WaitForWindow(process, L"#32770", 20000);
  if (box == nullptr) return false;
  const std::wstring shown = Text(GetDlgItem(box, 0xFFFF));  // the box's text
  Log(L"box: " + shown);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
  return shown == text;
}

// A start minimised without activation leaves only the tray icon; a second
// start is refused with its message; quitting asks first.
void StartsRefusalsAndQuitting() {
  const PROCESS_INFORMATION first = Launch(SW_SHOWMINNOACTIVE);
  Check(first.hProcess != nullptr, L"Kestrune.exe starts minimised");
  if (first.hProcess == nullptr) return;
  Pump(4000);
  const HWND hidden_main = FindWindowOf(first.dwProcessId, kestrune::kMainWindowClass, false);
  Check(hidden_main != nullptr && !IsWindowVisible(hidden_main),
        L"show command 7: the main window is not shown");

  const PROCESS_INFORMATION second = Launch(-1);
  Check(AnswerBox(second.dwProcessId, L"The program already start", IDOK),
        L"a second instance shows its message");
  Check(EndedWithZero(second, 20000), L"the second instance ends with exit code 0");
  Check(FindWindowOf(second.dwProcessId, kestrune::kMainWindowClass, false) == nullptr,
        L"the second instance made no window");

  PostMessageW(hidden_main, WM_CLOSE, 0, 0);
  Check(AnswerBox(first.dwProcessId, L"您确认要退出定时关机软件", IDNO),
        L"quitting asks for confirmation");
  Pump(1000);
  Check(WaitForSingleObject(first.hProcess, 0) == WAIT_TIMEOUT, L"No keeps the program running");
  PostMessageW(hidden_main, WM_CLOSE, 0, 0);
  Check(AnswerBox(first.dwProcessId, L"您确认要退出定时关机软件", IDYES), L"asked again");
  Check(EndedWithZero(first, 20000), L"Yes ends the program with exit code 0");
  CloseHandle(first.hThread);
  CloseHandle(first.hProcess);
  CloseHandle(second.hThread);
  CloseHandle(second.hProcess);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: kestrune_e2e_driver <folder holding Kestrune.exe>\n", stderr);
    return 2;
  }
  folder = argv[1];
  CreateSessionWindow();
  StartsRefusalsAndQuitting();

  // The warning's postpone button then moves the target by one minute, so
  // the count comes back soon.
  WritePrivateProfileStringW(L"Set", L"Snooze", L"1", (folder + L"\\Kestrune.ini").c_str());
  const PROCESS_INFORMATION program = Launch(-1);
  if (program.hProcess == nullptr) {
    Check(false, L"Kestrune.exe starts");
    return 1;
  }
  const DWORD pid = program.dwProcessId;

  const HWND main = WaitForWindow(pid, kestrune::kMainWindowClass, 30000);
  Check(main != nullptr, L"the main window appears");
  if (main == nullptr) return 1;
  Check(Text(main) == L"NivoKestrune V3.2(定时关机)", L"caption: " + Text(main));
  const HWND bar = Item(main, "RzStatusBar1");
  Check(StatusPart(program.hProcess, bar, kestrune::kStatusPane1Part) == L"无定时任务",
        L"idle status pane");

  SendMessageW(Item(main, "RBDe"), BM_CLICK, 0, 0);
  Pump(300);
  const HWND minutes = Item(main, "RZFenZhong");
  Check(Shown(minutes) && !Shown(Item(main, "DateTimePicker1")),
        L"countdown mode shows the minutes editor instead of the pickers");
  SendMessageW(minutes, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1"));
  SendMessageW(Item(main, "RBLogoff"), BM_CLICK, 0, 0);
  SendMessageW(Item(main, "CBWarn"), BM_CLICK, 0, 0);
  Pump(300);
  Check(SendMessageW(Item(main, "RBLogoff"), BM_GETCHECK, 0, 0) == BST_CHECKED &&
            SendMessageW(Item(main, "RBShutdown"), BM_GETCHECK, 0, 0) == BST_UNCHECKED,
        L"log off chosen");
  Check(SendMessageW(Item(main, "CBWarn"), BM_GETCHECK, 0, 0) == BST_CHECKED, L"warning ticked");

  Check(ProfileValue(L"CB", L"RBFS") == L"0", L"settings: RBFS=" + ProfileValue(L"CB", L"RBFS"));
  Check(ProfileValue(L"Set", L"FZ") == L"1", L"settings: FZ=" + ProfileValue(L"Set", L"FZ"));
  Check(ProfileValue(L"Set", L"SD") == L"2", L"settings: SD=" + ProfileValue(L"Set", L"SD"));
  Check(ProfileValue(L"CB", L"Warn") == L"1", L"settings: Warn=" + ProfileValue(L"CB", L"Warn"));
  Log(L"settings file:\r\n" + SettingsFile());

  // Time for the caller's screenshot of the configured window.
  Touch(L"main-ready");
  Pump(3000);

  SendMessageW(Item(main, "BTNStart"), BM_CLICK, 0, 0);
  Pump(1500);
  Check(StatusPart(program.hProcess, bar, kestrune::kStatusPane1Part) == L"定时任务执行中...",
        L"armed status pane");
  const std::wstring armed = StatusPart(program.hProcess, bar, kestrune::kStatusPane2Part);
  Check(armed.rfind(L"注销:", 0) == 0, L"second pane names the action and moment: " + armed);
  Check(!IsWindowVisible(main), L"armed: the program went to the tray");
  Check(!Shown(Item(main, "BTNStart")) && Shown(Item(main, "BTNStop")) &&
            !Shown(Item(main, "GBOption")) && !IsWindowEnabled(Item(main, "RBDe")),
        L"armed look: Stop instead of Start, no actions, timing locked");
  const std::wstring line = Text(Item(main, "LabInfo"));
  Check(line.rfind(L"距离注销还有0小时0分", 0) == 0, L"countdown line: " + line);

  const HWND warn = WaitForWindow(pid, kestrune::kWarnWindowClass, 45000);
  Check(warn != nullptr, L"the warning window opens");
  if (warn != nullptr) {
    const int seconds = SecondsShown(Text(Item(warn, "LabSec")));
    Check(seconds >= 1 && seconds <= 30,
          L"warning shows " + std::to_wstring(seconds) + L" seconds (30 or fewer)");
    const int position =
        static_cast<int>(SendMessageW(Item(warn, "ProgressBar1"), PBM_GETPOS, 0, 0));
    Check(position >= 0 && position <= 29, L"bar at " + std::to_wstring(position));
    Check(Text(Item(warn, "BTNPostpone")) == L"推迟1分钟",
          L"postpone button: " + Text(Item(warn, "BTNPostpone")));
    Touch(L"warning-shown");
    Pump(2500);  // the caller's screenshot

    SendMessageW(Item(warn, "BTNPostpone"), BM_CLICK, 0, 0);
    Pump(500);
    Check(!IsWindowVisible(warn), L"postpone closes the warning");
    const std::wstring postponed = StatusPart(program.hProcess, bar, kestrune::kStatusPane2Part);
    Check(postponed.rfind(L"注销:", 0) == 0 && postponed != armed,
          L"postponed: " + armed + L" -> " + postponed);
    Check(FindWindowOf(pid, kestrune::kWarnWindowClass, true) == nullptr,
          L"the warning stays closed at once");
    Check(WaitForWindow(pid, kestrune::kWarnWindowClass, 75000) != nullptr,
          L"the warning counts again before the new target");
  }
  Log(failures == 0 ? L"RESULT before session end: all passed"
                    : L"RESULT before session end: failures");

  // The count ends in the program's own ExitWindowsEx, and the session end
  // that follows must pass without the exit question: a message box of the
  // program would be one. Reported at once, for this process may not outlive
  // the session.
  const ULONGLONG end = GetTickCount64() + 60000;
  while (GetTickCount64() < end) {
    if (FindWindowOf(pid, L"#32770", true) != nullptr) {
      Check(false, L"no exit question");
      break;
    }
    if (WaitForSingleObject(program.hProcess, 0) == WAIT_OBJECT_0) break;
    Pump(200);
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(program.hProcess, &code);
  Check(code == 0, L"Kestrune.exe ended with exit code " + std::to_wstring(code));
  return failures == 0 ? 0 : 1;
}

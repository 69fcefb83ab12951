#pragma once

#include <windows.h>

#include <string>

namespace kestrune {

// The program beside this test, or a copy of it under another name: `Start`
// runs it, `End` lets it end and waits until it has.
class ProcessProbe {
 public:
  explicit ProcessProbe(const std::wstring& exe) {
    static int started = 0;
    const std::wstring event_name = L"Local\\KestruneProcessProbe-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(++started);
    quit_ = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
    std::wstring command = L"\"" + exe + L"\" " + event_name;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process_)) {
      process_ = {};
    }
  }
  ~ProcessProbe() {
    End();
    if (quit_ != nullptr) CloseHandle(quit_);
  }
  ProcessProbe(const ProcessProbe&) = delete;
  ProcessProbe& operator=(const ProcessProbe&) = delete;

  bool Running() const {
    return process_.hProcess != nullptr &&
           WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
  }
  DWORD Id() const { return process_.dwProcessId; }
  void End() {
    if (process_.hProcess == nullptr) return;
    SetEvent(quit_);
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 1);
      WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }

 private:
  HANDLE quit_ = nullptr;
  PROCESS_INFORMATION process_ = {};
};

// The folder of the running test program, with its final backslash.
inline std::wstring TestFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring exe(path, length);
  return exe.substr(0, exe.find_last_of(L'\\') + 1);
}

inline std::wstring ProbeExe() {
  return TestFolder() + L"kestrune_process_probe.exe";
}

// Handles the thread's messages until `done()` or `milliseconds` have passed;
// true when done.
template <typename Done>
bool PumpMessagesUntil(Done done, int milliseconds) {
  const ULONGLONG give_up = GetTickCount64() + milliseconds;
  MSG message;
  while (!done()) {
    if (GetTickCount64() >= give_up) return false;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
  }
  return true;
}

}  // namespace kestrune

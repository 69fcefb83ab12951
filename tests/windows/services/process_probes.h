#pragma once

#include <windows.h>

#include <cctype>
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

// A copy of the probe under a name no other process has.
class RenamedProbe {
 public:
  RenamedProbe() {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    static int copies = 0;
    name_ = L"kestrune-wait-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++copies) + L".exe";
    path_ = std::wstring(folder) + name_;
    copied_ = CopyFileW(ProbeExe().c_str(), path_.c_str(), FALSE) != FALSE;
  }
  ~RenamedProbe() { DeleteFileW(path_.c_str()); }
  bool Copied() const { return copied_; }
  const std::wstring& Path() const { return path_; }
  // As the user would type it: no ".exe", another case.
  std::string TypedName() const {
    std::string typed(name_.begin(), name_.end() - 4);
    for (char& c : typed) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return typed;
  }

 private:
  std::wstring name_;
  std::wstring path_;
  bool copied_ = false;
};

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

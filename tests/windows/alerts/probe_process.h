/*
 * Runs the probe program for the lifetime of one object and hands out its window. Construction
 * waits up to 200 × 25 ms for the window; Window() stays null if the start or the search fails, so
 * tests must check it first.
 */
#pragma once

#include <windows.h>

#include <string>

namespace kestrune {

constexpr const wchar_t* kProbeTitle = L"Kestrune blocker probe";
constexpr const wchar_t* kProbeReason = L"正在保存 report.docx";

// The probe program beside this test, with one window that set a block reason.
class ProbeProcess {
 public:
  ProbeProcess() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path, length);
    exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"kestrune_blocker_probe.exe";
    // CreateProcessW may write to its command line, hence the mutable data(). The quotes keep
    // title and reason, which contain spaces, single arguments.
    std::wstring command = L"\"" + exe + L"\" \"" + kProbeTitle + L"\" \"" + kProbeReason + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
      return;
    }
    for (int i = 0; i < 200 && !window_; ++i) {
      window_ = FindWindowW(L"KestruneBlockerProbe", kProbeTitle);
      if (!window_) Sleep(25);
    }
  }
  // Asks the window to close, and ends the process by force after five seconds, so that no later
  // search finds this window by its title.
  ~ProbeProcess() {
    if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
    if (process_.hProcess) {
      if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
      }
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
  }
  HWND Window() const { return window_; }

 private:
  PROCESS_INFORMATION process_ = {};
  HWND window_ = nullptr;
};

}  // namespace kestrune

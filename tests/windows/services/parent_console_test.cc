/*
 * Starts a separate probe program from this test's own folder and checks its exit code and the
 * bytes it writes, once with output and error redirected to pipes and once detached from every
 * console. RunProbe starts the child, drains both pipes through ReadAll and only then collects the
 * exit code, so one ProbeRun carries the whole outcome to the test.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace kestrune {
namespace {

std::wstring ProbePath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"kestrune_console_probe.exe";
}

std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[256];
  DWORD count = 0;
  // A pipe gives no end of file while a write handle is open; once the last one closes, ReadFile
  // fails and the loop ends.
  while (ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) {
    text.append(buffer, count);
  }
  return text;
}

struct ProbeRun {
  // Stays at this value when the probe cannot be started, which matches neither expected code, 3
  // or 0.
  DWORD exit_code = 0xFFFFFFFF;
  std::string out;
  std::string err;
};

// Starts the GUI program as cmd does, with its standard handles redirected to
// pipes, or detached with none at all.
ProbeRun RunProbe(bool redirected) {
  ProbeRun run;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
  if (!CreatePipe(&out_read, &out_write, &inherit, 0) ||
      !CreatePipe(&err_read, &err_write, &inherit, 0)) {
    return run;
  }
  // The read ends stay with the parent; the child should inherit only the ends it writes to.
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  if (redirected) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out_write;
    startup.hStdError = err_write;
  }
  PROCESS_INFORMATION process = {};
  std::wstring command = L"\"" + ProbePath() + L"\"";
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, redirected,
                     redirected ? 0 : DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
    // The parent's own copies must go before reading, or ReadAll would wait forever even after the
    // child has ended.
    CloseHandle(out_write);
    CloseHandle(err_write);
    out_write = err_write = nullptr;
    run.out = ReadAll(out_read);
    run.err = ReadAll(err_read);
    WaitForSingleObject(process.hProcess, 30000);
    GetExitCodeProcess(process.hProcess, &run.exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (HANDLE h : {out_read, out_write, err_read, err_write}) {
    if (h != nullptr) CloseHandle(h);
  }
  return run;
}

TEST(ParentConsoleTest, RedirectedOutputGetsTheUtf8BytesAndNowhereToWriteIsNoFault) {
  const ProbeRun redirected = RunProbe(true);
  EXPECT_EQ(redirected.exit_code, 3u);
  // Each Chinese character is three bytes in UTF-8, and the bare \n shows that no CRLF translation
  // took place.
  EXPECT_EQ(redirected.out, "armed: yes\n关机\n");
  EXPECT_EQ(redirected.err, "kestrune: not running\n");

  const ProbeRun detached = RunProbe(false);
  EXPECT_EQ(detached.exit_code, 0u);
  EXPECT_EQ(detached.out, "");
}

}  // namespace
}  // namespace kestrune

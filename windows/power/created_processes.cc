#include "windows/power/created_processes.h"

#include <windows.h>

#include <functional>
#include <mutex>
#include <thread>

#include "os/windows/utf16.h"
#include "windows/power/command_line_quoting.h"
#include "windows/services/message_window.h"

namespace kestrune {

// What the reading threads share with the starter: the window a program's
// end is posted to, null once nobody is there to take it.
struct CreatedProcesses::Shared {
  std::mutex mutex;
  HWND window = nullptr;
};

namespace {

constexpr UINT kProgramEnded = WM_APP + 1;

std::string SystemText(DWORD error) {
  wchar_t buffer[512];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, buffer, ARRAYSIZE(buffer), nullptr);
  while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r')) --length;
  if (length == 0) return "system error " + std::to_string(error);
  return WideToUtf8(std::wstring(buffer, length));
}

// Reads to the end of the pipe, keeping the first bytes only: a program that
// goes on writing must not block on a full pipe.
std::string ReadOutput(HANDLE pipe) {
  std::string kept;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    const std::size_t room = kProgramOutputKept - kept.size();
    kept.append(buffer, std::min<std::size_t>(room, got));
  }
  return kept;
}

bool HasExecutableExtension(const std::wstring& path) {
  const std::size_t dot = path.find_last_of(L'.');
  const std::size_t separator = path.find_last_of(L"\\/");
  if (dot == std::wstring::npos || (separator != std::wstring::npos && dot < separator)) {
    return false;
  }
  std::wstring extension = path.substr(dot);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(towlower(c));
  return extension == L".exe" || extension == L".com";
}

bool IsExecutableFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         HasExecutableExtension(path);
}

// Closes what it holds however the start goes.
struct Handle {
  HANDLE value = nullptr;
  ~Handle() {
    if (value != nullptr && value != INVALID_HANDLE_VALUE) CloseHandle(value);
  }
  HANDLE Release() {
    HANDLE held = value;
    value = nullptr;
    return held;
  }
};

}  // namespace

CreatedProcesses::CreatedProcesses() : shared_(std::make_shared<Shared>()) {
  window_ = std::make_unique<MessageWindow>(L"KestruneProgramEnds",
                                            [](UINT message, WPARAM, LPARAM lparam) {
                                              if (message != kProgramEnded) return false;
                                              const std::unique_ptr<std::function<void()>> ended(
                                                  reinterpret_cast<std::function<void()>*>(lparam));
                                              (*ended)();
                                              return true;
                                            });
  shared_->window = window_->hwnd();
}

CreatedProcesses::~CreatedProcesses() {
  const std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->window = nullptr;
}

std::optional<std::string> CreatedProcesses::Start(const std::string& path,
                                                   const std::vector<std::string>& arguments,
                                                   Ended ended) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  Handle read_end;
  Handle write_end;
  if (!CreatePipe(&read_end.value, &write_end.value, &inheritable, 0)) {
    return "CreatePipe: " + SystemText(GetLastError());
  }
  SetHandleInformation(read_end.value, HANDLE_FLAG_INHERIT, 0);
  Handle no_input{CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inheritable, OPEN_EXISTING, 0, nullptr)};
  if (no_input.value == INVALID_HANDLE_VALUE) return "NUL: " + SystemText(GetLastError());

  // Only these two handles go to the program, whatever else is inheritable.
  HANDLE passed[] = {no_input.value, write_end.value};
  SIZE_T list_size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &list_size);
  std::vector<char> list_buffer(list_size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_buffer.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &list_size)) {
    return "InitializeProcThreadAttributeList: " + SystemText(GetLastError());
  }
  const bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, passed,
                                                sizeof passed, nullptr, nullptr);

  STARTUPINFOEXW startup = {};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = no_input.value;
  startup.StartupInfo.hStdOutput = write_end.value;
  startup.StartupInfo.hStdError = write_end.value;
  startup.lpAttributeList = listed ? list : nullptr;

  const std::wstring program = Utf8ToWide(path);
  std::vector<std::wstring> wide_arguments;
  for (const std::string& argument : arguments) wide_arguments.push_back(Utf8ToWide(argument));
  std::wstring command_line = CommandLineFor(program, wide_arguments);
  PROCESS_INFORMATION process = {};
  const BOOL started =
      CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                     CREATE_NO_WINDOW | (listed ? EXTENDED_STARTUPINFO_PRESENT : 0), nullptr,
                     nullptr, &startup.StartupInfo, &process);
  const DWORD error = GetLastError();
  DeleteProcThreadAttributeList(list);
  if (!started) return SystemText(error);
  CloseHandle(process.hThread);
  // The program holds its own copy: the pipe ends when the program's does.
  CloseHandle(write_end.Release());

  std::thread([shared = shared_, output = read_end.Release(), program_handle = process.hProcess,
               ended = std::move(ended)] {
    std::string text = ReadOutput(output);
    CloseHandle(output);
    WaitForSingleObject(program_handle, INFINITE);
    DWORD code = 0;
    const bool known = GetExitCodeProcess(program_handle, &code);
    CloseHandle(program_handle);
    ProgramEnd end{known ? ExitCodeText(code) : std::string("its end could not be learnt"),
                   std::move(text)};
    auto* call = new std::function<void()>([ended, end] { ended(end); });
    const std::lock_guard<std::mutex> lock(shared->mutex);
    if (shared->window == nullptr ||
        !PostMessageW(shared->window, kProgramEnded, 0, reinterpret_cast<LPARAM>(call))) {
      delete call;
    }
  }).detach();
  return std::nullopt;
}

std::optional<std::string> FindWindowsExecutable(const std::string& program) {
  if (program.empty()) return std::nullopt;
  const std::wstring name = Utf8ToWide(program);
  if (name.find_first_of(L"\\/:") != std::wstring::npos) {
    if (IsExecutableFile(name)) return program;
    return std::nullopt;
  }
  wchar_t found[MAX_PATH];
  const DWORD length = SearchPathW(nullptr, name.c_str(), L".exe", MAX_PATH, found, nullptr);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  const std::wstring path(found, length);
  if (!IsExecutableFile(path)) return std::nullopt;
  return WideToUtf8(path);
}

std::string ExitCodeText(unsigned long code) {
  if (code >= 0xC0000000ul) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", code);
    return std::string("exit status ") + hex;
  }
  return "exit status " + std::to_string(code);
}

}  // namespace kestrune

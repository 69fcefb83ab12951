#include "windows/services/win32_file_picker.h"

// After windows.h, which it needs.
#include <commdlg.h>

#include <string>
#include <vector>

#include "os/windows/utf16.h"
#include "windows/services/late_bound_function.h"

namespace kestrune {

std::optional<std::string> Win32FilePicker::PickProgram(const std::string& title,
                                                        const std::string& current) {
  static const LateBoundFunction<decltype(&::GetOpenFileNameW)> open_file_name(L"comdlg32.dll",
                                                                               "GetOpenFileNameW");
  const auto open = open_file_name.get();
  if (open == nullptr) return std::nullopt;

  // Long paths are rare for a program to run; the dialog says when one does
  // not fit, and nothing is chosen.
  std::vector<wchar_t> path(4096, L'\0');
  const std::wstring start = Utf8ToWide(current);
  if (start.size() < path.size()) start.copy(path.data(), start.size());
  const std::wstring wide_title = Utf8ToWide(title);
  static constexpr wchar_t kFilter[] = L"*.exe;*.bat;*.cmd\0*.exe;*.bat;*.cmd\0*.*\0*.*\0";

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = kFilter;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = wide_title.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!open(&dialog)) return std::nullopt;
  return WideToUtf8(path.data());
}

}  // namespace kestrune

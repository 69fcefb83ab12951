/*
 * Puts recording functions in place of the system's message box and shell calls, so the tests see
 * which arguments would be passed without a window opening. The fakes are plain functions handed
 * over by pointer, so they keep their records in namespace-level variables, which hold just the
 * latest call.
 */
#include "windows/services/win32_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "windows/services/win32_shell.h"

namespace kestrune {
namespace {

struct BoxCall {
  HWND owner = nullptr;
  std::wstring text;
  std::wstring caption;
  UINT type = 0;
};

BoxCall last_box;
// Keeps its value from one call to the next, so each AskYesNo call below is preceded by its own
// setting.
int box_answer = IDOK;

int WINAPI FakeMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  last_box = {owner, text, caption, type};
  return box_answer;
}

TEST(Win32DialogsTest, BoxesCarryTheTitleAndTheirKindOfButtonsAndIcon) {
  Win32Dialogs dialogs(&FakeMessageBox);
  dialogs.SetTitle("NivoKestrune");
  const UINT common = MB_TASKMODAL | MB_TOPMOST | MB_SETFOREGROUND;

  dialogs.ShowMessage("设置的时间已经过期!");
  EXPECT_EQ(last_box.owner, nullptr);  // centred on the screen
  EXPECT_EQ(last_box.caption, L"NivoKestrune");
  EXPECT_EQ(last_box.text, L"设置的时间已经过期!");
  EXPECT_EQ(last_box.type, MB_OK | common);

  dialogs.ShowError("'x' is not a valid date.");
  EXPECT_EQ(last_box.type, MB_OK | MB_ICONERROR | common);

  box_answer = IDYES;
  EXPECT_TRUE(dialogs.AskYesNo("您确认要退出定时关机软件"));
  EXPECT_EQ(last_box.type, MB_YESNO | MB_ICONQUESTION | common);
  box_answer = IDNO;
  EXPECT_FALSE(dialogs.AskYesNo("您确认要退出定时关机软件"));
  box_answer = 0;  // the box could not be shown
  EXPECT_FALSE(dialogs.AskYesNo("您确认要退出定时关机软件"));
}

struct ShellCall {
  HWND owner = nullptr;
  bool default_verb = false;
  std::wstring file;
  bool no_parameters = false;
  INT show = 0;
};
ShellCall last_shell;

HINSTANCE WINAPI FakeShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                  LPCWSTR directory, INT show) {
  // The file name is copied, since the caller's string may not outlive the call; the other strings
  // are reduced to null checks.
  last_shell = {owner, verb == nullptr, file, parameters == nullptr && directory == nullptr, show};
  return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(2));  // "file not found": ignored
}

TEST(Win32ShellTest, OpensTheAddressWithTheDefaultVerbOwnedByTheApplicationWindow) {
  // A made-up handle is enough, because the fake stores it without looking up a window.
  const HWND owner = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x99));
  Win32Shell shell(owner, &FakeShellExecute);
  shell.OpenUrl("https://kestrune.example.org/kestrune.html");
  EXPECT_EQ(last_shell.owner, owner);
  EXPECT_TRUE(last_shell.default_verb);
  EXPECT_EQ(last_shell.file, L"https://kestrune.example.org/kestrune.html");
  EXPECT_TRUE(last_shell.no_parameters);
  EXPECT_EQ(last_shell.show, SW_SHOWNORMAL);
}

}  // namespace
}  // namespace kestrune

// In every language the program speaks, each caption of the main and the
// warning window fits its child window in the font the window draws it with,
// and no two shown child windows overlap, in each state the windows show.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "core/controls/form_focus.h"
#include "os/windows/utf16.h"
#include "tests/support/harness.h"
#include "tests/support/window_states.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"
#include "windows/views/warn_window.h"

namespace kestrune {
namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

int WidthOf(HWND window) {
  RECT rect;
  GetClientRect(window, &rect);
  return rect.right - rect.left;
}

// The text's width in the font the window draws it with.
int TextWidthIn(HWND window, const std::wstring& text) {
  const HDC dc = GetDC(window);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size.cx;
}

// The pixels a child window leaves for its caption; -1 for a window whose
// text is no caption of ours (editors, pickers, the status bar).
int RoomOf(HWND window) {
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  const int width = WidthOf(window);
  const std::wstring window_class = ClassOf(window);
  if (_wcsicmp(window_class.c_str(), WC_STATICW) == 0) return width;
  if (_wcsicmp(window_class.c_str(), WC_BUTTONW) != 0) return -1;
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_RADIOBUTTON:
      // The check mark's box and the gap after it.
      return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
    case BS_GROUPBOX:
      // The title breaks the frame's top line some pixels in from each end.
      return width - 16;
    case BS_OWNERDRAW: {
      // The glyph and its gap, inside the focus frame.
      const bool glyph = GetDlgCtrlID(window) != ControlIdOf("BTNPostpone");
      return width - (glyph ? 20 : 0) - 8;
    }
    default:
      return -1;
  }
}

bool Shown(HWND window) {
  return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

RECT PlaceOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool Inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool IsFrame(HWND window) {
  return _wcsicmp(ClassOf(window).c_str(), WC_BUTTONW) == 0 &&
         (GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::vector<HWND> ChildrenOf(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// The shown child windows: every control is a direct child of its top-level
// window, so a group's frame holds what it frames; anything else overlaps
// nothing.
void CheckWindow(HWND window, const std::string& where) {
  RECT client;
  GetClientRect(window, &client);
  std::vector<HWND> shown;
  for (HWND child : ChildrenOf(window)) {
    if (!Shown(child)) continue;
    const std::wstring text = TextOf(child);
    const int room = RoomOf(child);
    const std::string name = std::to_string(GetDlgCtrlID(child)) + " \"" + WideToUtf8(text) + "\"";
    if (room >= 0 && !text.empty()) {
      EXPECT_LE(TextWidthIn(child, text), room) << where << ": " << name << " is cut off";
    }
    // An empty label draws nothing: the design lays the countdown line under
    // the action group it takes turns with.
    if (text.empty() && _wcsicmp(ClassOf(child).c_str(), WC_STATICW) == 0) continue;
    const RECT place = PlaceOf(child);
    EXPECT_TRUE(Inside(client, place)) << where << ": " << name << " sticks out of the window";
    for (HWND other : shown) {
      const RECT other_place = PlaceOf(other);
      RECT common;
      if (!IntersectRect(&common, &place, &other_place)) continue;
      const bool framed = (IsFrame(other) && Inside(other_place, place)) ||
                          (IsFrame(child) && Inside(place, other_place));
      EXPECT_TRUE(framed) << where << ": " << name << " overlaps " << GetDlgCtrlID(other) << " \""
                          << WideToUtf8(TextOf(other)) << "\"";
    }
    shown.push_back(child);
  }
}

// The states with the condition rows among them, every box ticked so each
// editor draws as it does in use; then back to the countdown, which the
// armed state starts.
std::vector<WindowState> WithConditionMode(MainForm& form, std::vector<WindowState> states) {
  const auto armed = states.end() - 1;
  states.insert(armed, {{"condition mode",
                         [&form] {
                           form.Dispatch([&form] {
                             form.condition_mode_button.UserClick();
                             for (CheckBox* box : {&form.wait_program_box, &form.wait_away_box,
                                                   &form.wait_quiet_box, &form.wait_playback_box}) {
                               if (box->Enabled() && !box->Checked()) box->UserToggle();
                             }
                           });
                         }},
                        {"countdown mode again", [&form] {
                           form.Dispatch([&form] { form.countdown_mode_button.UserClick(); });
                         }}});
  return states;
}

TEST(CaptionWidthsTest, EveryCaptionFitsInEveryLanguage) {
  for (const SpokenLanguage& language : kSpokenLanguages) {
    Harness harness;
    harness.preferred_languages = {language.tag};
    harness.Start();
    Win32ApplicationHost application{nullptr};
    FormFocus tracker;
    MainForm& form = *harness.form;
    MainWindow main(form, application, tracker, nullptr);
    WarnWindow warn(*harness.warn, form, application.hwnd(), tracker);
    form.window.Show();
    ASSERT_EQ(TextOf(GetDlgItem(main.hwnd(), ControlIdOf("BTNStart"))),
              Utf8ToWide(language.start_caption));

    for (const WindowState& state :
         WithConditionMode(form, MainWindowStates(form, harness.timers))) {
      state.enter();
      const std::string where = std::string(language.tag) + ", " + state.name;
      RECT client;
      GetClientRect(main.hwnd(), &client);
      EXPECT_EQ(client.right, form.window.GetBounds().width) << where;
      EXPECT_EQ(client.bottom, form.window.GetBounds().height) << where;
      CheckWindow(main.hwnd(), where);
    }
    ASSERT_TRUE(form.GetSchedule().Status().armed) << language.tag;

    form.settings.command = kWidestCommand;
    for (const ActionEntry& action : ActionTable()) {
      OpenWarningCount(*harness.warn, action.kind);
      CheckWindow(warn.hwnd(),
                  std::string(language.tag) + ", warning of " + std::string(action.command_name));
    }
  }
}

}  // namespace
}  // namespace kestrune

// The native windows against the core's controls, on the fakes of the
// harness: what the core sets shows in the windows, and what a user (or an
// automation tool) does to a window reaches the core.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/controls/form_focus.h"
#include "core/program/main_form.h"
#include "os/windows/utf16.h"
#include "tests/support/harness.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/control_ids.h"
#include "windows/views/control_mirror.h"
#include "windows/views/dpi.h"
#include "windows/views/main_window.h"
#include "windows/views/tray_window.h"
#include "windows/views/warn_window.h"

namespace kestrune {
namespace {

// Drives the native windows and checks the mirror in both directions: some tests change the core's
// controls and read the windows back through Win32 calls, others send clicks, text and
// notifications and read the core's settings, schedule, ini text and fakes. The fixture starts the
// harness, builds the main and warning windows on its forms and shows the main form; child windows
// are then found by core control name. For looks that no window property tells, a control is
// painted into a bitmap and its pixels are examined. The last suite builds its own window, in the
// middle of the harness's start.
std::wstring Text(HWND window) {
  // A text over 255 characters comes back cut, and the zeroed buffer makes a window without text
  // read as an empty string.
  wchar_t buffer[256] = {};
  GetWindowTextW(window, buffer, 256);
  return buffer;
}

// Reads the control's own style bit. IsWindowVisible would also ask the parent windows, and so
// answer no for every control of a hidden form.
bool Shown(HWND control) {
  return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}
bool Checked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

class FormWindowsTest : public ::testing::Test {
 protected:
  // The harness starts first because both windows are built from the forms it holds.
  void SetUp() override {
    harness.Start();
    main = std::make_unique<MainWindow>(*harness.form, application, tracker, nullptr);
    warn = std::make_unique<WarnWindow>(*harness.warn, *harness.form, application.hwnd(), tracker);
    // The user works only a shown window.
    harness.form->window.Show();
  }

  // GetDlgItem looks among direct children and no deeper, so this finds a control in a core group
  // only because its window hangs directly on the main window. A name without such a window gives
  // null.
  HWND Item(const char* name) { return GetDlgItem(main->hwnd(), ControlIdOf(name)); }
  HWND WarnItem(const char* name) { return GetDlgItem(warn->hwnd(), ControlIdOf(name)); }
  // SB_GETTEXTW is not told the size of the buffer, so a part's text has to stay below 256
  // characters.
  std::wstring StatusPart(int part) {
    wchar_t buffer[256] = {};
    SendMessageW(Item("RzStatusBar1"), SB_GETTEXTW, part, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }

  // Members die in reverse order, so the windows go before the tracker, the application host and
  // the harness they were built with. Keep the windows declared last.
  Harness harness;
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<WarnWindow> warn;
};

TEST_F(FormWindowsTest, TheWindowsShowTheCoreState) {
  EXPECT_EQ(Text(main->hwnd()), L"NivoKestrune V3.2(定时关机)");
  EXPECT_EQ(GetParent(Item("RBDe")), main->hwnd());  // every control a direct child
  EXPECT_EQ(Text(Item("RBShutdown")), L"正常关机");
  EXPECT_TRUE(Checked(Item("RBDateTime")));
  EXPECT_TRUE(Checked(Item("RBShutdown")));
  // The form starts in date mode, so the minutes editor is hidden, yet it already holds the 30
  // checked below.
  EXPECT_FALSE(Shown(Item("RZFenZhong")));
  EXPECT_TRUE(Shown(Item("DateTimePicker1")));
  EXPECT_FALSE(Shown(Item("BTNStop")));
  EXPECT_EQ(Text(Item("RZFenZhong")), L"30");
  EXPECT_EQ(StatusPart(kStatusPane1Part), L"无定时任务");
  EXPECT_TRUE(GetWindowLongW(main->hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(main->hwnd(), GW_OWNER), application.hwnd());
  const LONG style = GetWindowLongW(main->hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & (WS_MAXIMIZEBOX | WS_THICKFRAME));
  RECT client;
  GetClientRect(main->hwnd(), &client);
  // Sizes are laid out for 96 dpi and scaled: 486 stays 486 there and becomes 486 * 144 / 96 = 729
  // at 144 dpi.
  EXPECT_EQ(client.right, MulDiv(486, DpiOfWindow(main->hwnd()), 96));
}

// Whichever goes first, a form's later changes reach no window that is gone,
// and a window built anew follows the form again.
TEST_F(FormWindowsTest, WindowsThatGoFirstHearNothingMore) {
  // The forms live on without their windows. The changes that follow have no expectations of their
  // own: they pass when nothing tries to follow a link to a destroyed window.
  main.reset();
  warn.reset();
  harness.form->window.SetCaption("x");
  harness.form->repeat_box.SetChecked(true);
  harness.form->state_pane.SetCaption("y");
  harness.form->timing_group.SetEnabled(false);
  harness.form->window.Hide();
  harness.warn->progress_bar.SetPosition(3);
  harness.warn->window.Show();

  // The caption "x" was set while there was no window, so it has to be read from the form at
  // construction; "z" comes later and has to arrive as a change.
  main = std::make_unique<MainWindow>(*harness.form, application, tracker, nullptr);
  harness.form->state_pane.SetCaption("z");
  EXPECT_EQ(StatusPart(kStatusPane1Part), L"z");
  EXPECT_EQ(Text(main->hwnd()), L"x");
}

// Every control of `parent`, depth first.
void CollectControls(const Control& parent, std::vector<const Control*>& controls) {
  // `parent` itself stays out of the list, and a control without children ends the recursion.
  for (const Control* child : parent.Children()) {
    controls.push_back(child);
    CollectControls(*child, controls);
  }
}

// Each window is made with its control's place, caption and state instead of
// being given them afterwards: a window built while the form shows a locked,
// renamed and partly hidden look has all of it, and the minutes editor keeps
// its caret after the number.
TEST_F(FormWindowsTest, AWindowBuiltLateIsMadeAsItsControlsAre) {
  // The fixture's window goes first, so that the changes below cannot reach it and the new one has
  // to take them all from the controls.
  main.reset();
  MainForm& form = *harness.form;
  form.timing_group.SetEnabled(false);
  form.warn_box.SetVisible(false);
  form.start_at_logon_box.SetCaption("换个说法");
  form.update_button.SetEnabled(false);
  form.minutes_edit.SetIntValue(45);
  main = std::make_unique<MainWindow>(form, application, tracker, nullptr);

  std::vector<const Control*> controls;
  CollectControls(form.window, controls);
  const int dpi = DpiOfWindow(main->hwnd());
  int checked = 0;
  for (const Control* control : controls) {
    if (control->Parent() == &form.status_bar) continue;  // parts of one window
    const HWND window = Item(control->Name().c_str());
    ASSERT_NE(window, nullptr) << control->Name();
    ++checked;
    // The child windows are siblings, so hiding or disabling a group's window does nothing to the
    // windows of the controls inside the group. Each window must therefore carry the state worked
    // out through the core parents, not just its control's own flag.
    EXPECT_EQ(Shown(window), ShownWithParents(*control)) << control->Name();
    EXPECT_EQ(IsWindowEnabled(window) != FALSE, EnabledWithParents(*control)) << control->Name();
    RECT placed;
    GetWindowRect(window, &placed);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it
    // into the main window's client area, where the scaled bounds apply.
    MapWindowPoints(nullptr, main->hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    const Bounds bounds = WindowBounds(*control);
    EXPECT_EQ(placed.left, MulDiv(bounds.left, dpi, 96)) << control->Name();
    EXPECT_EQ(placed.top, MulDiv(bounds.top, dpi, 96)) << control->Name();
    EXPECT_EQ(placed.right - placed.left, MulDiv(bounds.width, dpi, 96)) << control->Name();
    // The text of a picker or a number editor comes from its value, and the status bar's texts lie
    // in its parts, so these are not held against the caption.
    if (dynamic_cast<const DateTimePicker*>(control) == nullptr &&
        dynamic_cast<const NumericEdit*>(control) == nullptr && control != &form.status_bar) {
      EXPECT_EQ(WideToUtf8(Text(window)), control->Caption()) << control->Name();
    }
  }
  // Without this a walk that found no controls would pass, as the checks in the loop would never
  // run.
  EXPECT_GT(checked, 25);
  EXPECT_FALSE(IsWindowEnabled(Item("RBDateTime")));  // inside the locked group
  EXPECT_FALSE(Shown(Item("CBWarn")));
  EXPECT_FALSE(IsWindowEnabled(Item("BTNUpdate")));
  const HWND minutes = Item("RZFenZhong");
  EXPECT_EQ(Text(minutes), L"45");
  DWORD start = 0, end = 0;
  // EM_GETSEL writes both ends of the selection through the pointers. Equal ends mean a bare
  // caret, and position 2 is behind the two digits of 45.
  SendMessageW(minutes, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 2u);
}

// A break goes between lines and none after the last: one line gives no newline, while "a"
// followed by an empty line still gives "a\n".
TEST(TrayTipTest, TheHintsLinesBreakAtNewlines) {
  struct Case {
    std::vector<std::string> lines;
    std::wstring tip;
  } cases[] = {
      {{"NivoKestrune (定时关机)"}, L"NivoKestrune (定时关机)"},
      {{"NivoKestrune (定时关机)", "距离关机还有0小时29分59秒"},
       L"NivoKestrune (定时关机)\n距离关机还有0小时29分59秒"},
      {{"a", ""}, L"a\n"},  // only the break fitted
  };
  for (const Case& c : cases) EXPECT_EQ(TrayTip(c.lines), c.tip);
}

TEST_F(FormWindowsTest, ClicksReachTheCoreAndItsAnswerShows) {
  // BM_CLICK makes the button act as if pressed and released and notify its parent, so the core
  // hears of it the way it hears of a user's click.
  SendMessageW(Item("RBDe"), BM_CLICK, 0, 0);
  EXPECT_FALSE(harness.form->settings.date_mode);
  EXPECT_TRUE(Checked(Item("RBDe")));
  EXPECT_FALSE(Checked(Item("RBDateTime")));
  EXPECT_TRUE(Shown(Item("RZFenZhong")));
  EXPECT_FALSE(Shown(Item("DateTimePicker2")));
  // The choice is in the ini text right after the click, with no closing or explicit save in
  // between.
  EXPECT_NE(harness.Ini().find("RBFS=0"), std::string::npos);

  SendMessageW(Item("CBWarn"), BM_CLICK, 0, 0);
  EXPECT_TRUE(harness.form->settings.warn);
  EXPECT_TRUE(Checked(Item("CBWarn")));
  // A second click covers the other turn of the toggle; after both, the native mark has to agree
  // with the core's setting.
  SendMessageW(Item("CBWarn"), BM_CLICK, 0, 0);
  EXPECT_FALSE(harness.form->settings.warn);
  EXPECT_FALSE(Checked(Item("CBWarn")));

  SendMessageW(Item("RBDormancy"), BM_CLICK, 0, 0);
  EXPECT_EQ(harness.form->settings.action, ActionKind::kHibernate);
  // The actions exclude one another, so picking one has to clear the native mark of the shutdown
  // button, which was ticked at the start.
  EXPECT_FALSE(Checked(Item("RBShutdown")));
}

TEST_F(FormWindowsTest, TheMinutesEditorRefusesLettersAndClampsOnLeaving) {
  // Countdown mode brings the minutes editor into view; in date mode it is hidden.
  SendMessageW(Item("RBDe"), BM_CLICK, 0, 0);
  const HWND editor = Item("RZFenZhong");
  // A text with a letter in it is refused whole: the 3 of "3a" is not kept, and both the editor
  // and the setting still say 30.
  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"3a"));
  EXPECT_EQ(Text(editor), L"30");
  EXPECT_EQ(harness.form->settings.minutes, 30);

  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12345"));
  EXPECT_EQ(harness.form->settings.minutes, 12345);  // saved as typed
  // An edit control sends this to its parent when it loses the focus. Sending it by hand spares
  // the test from needing the real keyboard focus.
  SendMessageW(main->hwnd(), WM_COMMAND, MAKEWPARAM(ControlIdOf("RZFenZhong"), EN_KILLFOCUS),
               reinterpret_cast<LPARAM>(editor));
  // Leaving clamps 12345 to the upper limit of 10000. The thousands separator belongs to the shown
  // text, while the setting is the plain number.
  EXPECT_EQ(Text(editor), L"10,000");
  EXPECT_EQ(harness.form->settings.minutes, 10000);

  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  EXPECT_EQ(Text(editor), L"1");  // an empty editor takes its minimum at once
  EXPECT_EQ(harness.form->settings.minutes, 1);
}

TEST_F(FormWindowsTest, APickedDateChangesOnlyTheDate) {
  const DateTime before = harness.form->date_picker.Value();
  // Built by hand in the form a date picker uses to report a pick to its parent; GDT_VALID says
  // that `st` holds a date.
  NMDATETIMECHANGE change = {};
  change.nmhdr.hwndFrom = Item("DateTimePicker1");
  change.nmhdr.idFrom = ControlIdOf("DateTimePicker1");
  change.nmhdr.code = DTN_DATETIMECHANGE;
  change.dwFlags = GDT_VALID;
  // The third field of a SYSTEMTIME is the day of the week, hence the 0 between the month and the
  // day.
  change.st = {2027, 3, 0, 4, 1, 2, 3, 0};  // 2027-03-04 01:02:03
  SendMessageW(main->hwnd(), WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(DatePart(harness.form->date_picker.Value()), EncodeDate(2027, 3, 4));
  // The notification's 01:02:03 has to be dropped: this picker stands for the date alone, and its
  // value keeps the time of day it had.
  EXPECT_EQ(TimePart(harness.form->date_picker.Value()), TimePart(before));
  EXPECT_EQ(harness.form->settings.date_text, "2027/3/4");
  EXPECT_NE(harness.Ini().find("RQ=2027/3/4"), std::string::npos);
}

TEST_F(FormWindowsTest, TheArmedLookLocksTheTimingAndHidesTheActions) {
  SendMessageW(Item("RBDe"), BM_CLICK, 0, 0);
  SendMessageW(Item("BTNStart"), BM_CLICK, 0, 0);
  // What follows describes the armed look, so the test stops here if the clicks did not arm the
  // schedule.
  ASSERT_TRUE(harness.form->GetSchedule().TickTimer().Enabled());
  EXPECT_FALSE(IsWindowEnabled(Item("RBDe")));  // inside the disabled timing_group
  EXPECT_FALSE(IsWindowEnabled(Item("RZFenZhong")));
  EXPECT_FALSE(Shown(Item("RBLogoff")));  // inside the hidden action_group
  EXPECT_TRUE(Shown(Item("BTNStop")));
  EXPECT_TRUE(IsWindowEnabled(Item("CBWarn")));
  EXPECT_EQ(StatusPart(kStatusPane1Part), L"定时任务执行中...");

  // Stopping has to undo both effects: the timing controls can be used again and the actions are
  // back in view.
  SendMessageW(Item("BTNStop"), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindowEnabled(Item("RBDe")));
  EXPECT_TRUE(Shown(Item("RBLogoff")));
}

TEST_F(FormWindowsTest, TheEndOfTheSessionIsGrantedWithoutAQuestion) {
  SendMessageW(Item("RBDe"), BM_CLICK, 0, 0);
  SendMessageW(Item("BTNStart"), BM_CLICK, 0, 0);
  ASSERT_TRUE(harness.form->GetSchedule().TickTimer().Enabled());
  // A "no" lies ready, so a question asked here would appear in the log and could also refuse the
  // end of the session.
  harness.dialogs.answers = {false};
  EXPECT_TRUE(SendMessageW(main->hwnd(), WM_QUERYENDSESSION, 0, 0));
  EXPECT_TRUE(harness.dialogs.log.empty());
  EXPECT_FALSE(harness.app.terminated) << "only WM_ENDSESSION ends the program";
}

TEST_F(FormWindowsTest, CloseGoesThroughTheCloseQuery) {
  // One answer for each close: the first refuses, so the program and its window live on, and the
  // second lets the program end.
  harness.dialogs.answers = {false, true};
  SendMessageW(main->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(harness.app.terminated);
  EXPECT_TRUE(IsWindow(main->hwnd()));
  SendMessageW(main->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(harness.app.terminated);
}

// The button as it draws itself, pixel by pixel (0x00RRGGBB).
struct Rendering {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // The pixel has red in its third byte and a COLORREF has it in the lowest, so 0x00C81E1E, which
  // is RGB(200, 30, 30), becomes 0x001E1EC8. The caller keeps x and y inside the picture.
  COLORREF At(int x, int y) const {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // The match is exact, so a glyph needs at least one pixel of its pure colour; edge pixels
  // blended with the face do not count.
  bool Has(COLORREF colour) const {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (At(x, y) == colour) return true;
      }
    }
    return false;
  }
};

// Has the window paint into a bitmap in memory, so the result does not depend on what covers the
// window on the screen.
Rendering Render(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  Rendering r;
  r.width = client.right;
  r.height = client.bottom;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = r.width;
  info.bmiHeader.biHeight = -r.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // At 32 bits a pixel the rows need no padding, which is why the whole picture can be copied
  // below as one run of width * height values.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  // GDI may hold drawing calls back in a batch, and reading the bitmap's memory directly does not
  // wait for them.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  // Copied now because `bits` points into the bitmap's own memory, which goes with DeleteObject.
  r.pixels.assign(first, first + r.width * r.height);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return r;
}

TEST_F(FormWindowsTest, TheButtonsWearTheirFaceAndGlyphAndTheStatusBarLeavesAGap) {
  // The update button is expected in the system's button colour, asked for at run time because it
  // varies with the user's settings; the other faces are fixed.
  const struct {
    HWND button;
    COLORREF face;
    COLORREF glyph;
  } cases[] = {
      {Item("BTNStart"), RGB(230, 230, 221), RGB(60, 170, 60)},
      {Item("BTNAtOnce"), RGB(230, 230, 221), RGB(200, 30, 30)},
      {WarnItem("BTNCancel"), RGB(230, 230, 221), RGB(200, 40, 40)},
      {Item("BTNUpdate"), GetSysColor(COLOR_BTNFACE), RGB(30, 100, 200)},
  };
  const int dpi = DpiOfWindow(main->hwnd());
  for (const auto& c : cases) {
    const Rendering drawn = Render(c.button);
    // An empty picture would send the lookup below outside its pixels.
    ASSERT_GT(drawn.width, 0);
    // The face is sampled near the top right corner, 8 units in from both edges, which is 12
    // pixels at 144 dpi.
    const int inset = MulDiv(8, dpi, 96);
    EXPECT_EQ(drawn.At(drawn.width - inset, inset), c.face) << Text(c.button);
    EXPECT_TRUE(drawn.Has(c.glyph)) << Text(c.button);
  }

  // The mouse over a button lines it with the hot-track colour.
  const HWND start = Item("BTNStart");
  EXPECT_FALSE(Render(start).Has(RGB(255, 199, 60)));
  SendMessageW(start, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(Render(start).Has(RGB(255, 199, 60)));
  SendMessageW(start, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(Render(start).Has(RGB(255, 199, 60)));

  RECT bar, button;
  GetWindowRect(Item("RzStatusBar1"), &bar);
  GetWindowRect(Item("BTNAtOnce"), &button);
  EXPECT_EQ(bar.bottom - bar.top, MulDiv(19, dpi, 96));
  // The edges are rounded to pixels separately, so the gap may come out one short: at 120 dpi the
  // 5 units make 6 pixels, and 5 still pass.
  EXPECT_GE(bar.top - button.bottom, MulDiv(5, dpi, 96) - 1);
  RECT client;
  GetClientRect(main->hwnd(), &client);
  // The client rectangle moves to screen coordinates, in which the bar's rectangle was read.
  MapWindowPoints(main->hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(bar.bottom, client.bottom);
}

// Pixels drawn in red: the warning text's ink.
int RedInk(const Rendering& r) {
  int ink = 0;
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const COLORREF c = r.At(x, y);
      // Counts how far red stands above the stronger of the other two: pure red gives 255, a
      // blended (240, 120, 120) gives 120, and grey gives 0. The outer max keeps bluish or
      // greenish pixels from taking ink away.
      ink += std::max(0, GetRValue(c) - std::max(GetGValue(c), GetBValue(c)));
    }
  }
  // Turns the sum into whole red pixels: ten pixels of 120 make 1200, which counts as 4.
  return ink / 255;
}

// The same text in the label's face and size at normal weight, drawn the way
// a static control draws it.
Rendering AtNormalWeight(HWND label) {
  // This rendering supplies the size; its pixels are replaced by the second drawing.
  Rendering r = Render(label);
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof font, &font);
  // Changes a copy of the font's description, so the label's own font stays as it is. The font
  // made from the copy belongs to this function and is deleted below.
  font.lfWeight = FW_NORMAL;
  const HFONT normal = CreateFontIndirectW(&font);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = r.width;
  info.bmiHeader.biHeight = -r.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  const HGDIOBJ old_font = SelectObject(dc, normal);
  RECT all = {0, 0, r.width, r.height};
  // The letters are blended onto this fill, and the transparent mode keeps text from painting
  // boxes over it.
  FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  const std::wstring text = Text(label);
  DrawTextW(dc, text.c_str(), -1, &all, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  r.pixels.assign(first, first + r.width * r.height);
  // The font and the bitmap both have to leave the device context before they can be deleted.
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(normal);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return r;
}

TEST_F(FormWindowsTest, TheWarningTextIsVisiblyBold) {
  harness.warn->text_before = "离系统关机还有";
  harness.warn->text_after = "秒,请注意保存尚未保存的文件...";
  harness.warn->BeginCount(12);
  harness.warn->OnTick();
  harness.warn->window.Show();
  const HWND label = WarnItem("LabSec");
  const int bold = RedInk(Render(label));
  const int normal = RedInk(AtNormalWeight(label));
  // With no ink in the comparison drawing, a single red pixel in the label would pass for bold.
  ASSERT_GT(normal, 0);
  // Asks for more than 1.3 times the ink without leaving integers: against a normal 100, a bold
  // 131 passes and 130 does not.
  EXPECT_GT(bold * 10, normal * 13) << "bold " << bold << ", normal " << normal;
}

TEST_F(FormWindowsTest, TheWarningWindowMirrorsItsCountAndCancels) {
  harness.warn->text_before = "离系统关机还有";
  harness.warn->text_after = "秒,请注意保存尚未保存的文件...";
  harness.warn->BeginCount(12);
  harness.warn->OnTick();
  harness.warn->window.Show();
  EXPECT_TRUE(IsWindowVisible(warn->hwnd()));
  EXPECT_EQ(Text(WarnItem("LabSec")), L"离系统关机还有12秒,请注意保存尚未保存的文件...");
  EXPECT_EQ(SendMessageW(WarnItem("ProgressBar1"), PBM_GETPOS, 0, 0), 18);
  // With FALSE the message answers the upper limit of the range, so at 12 seconds left the bar
  // stands at 18 of 29.
  EXPECT_EQ(SendMessageW(WarnItem("ProgressBar1"), PBM_GETRANGE, FALSE, 0), 29);
  // WS_CAPTION is made of two border bits, so this rules out a thin border as well as a title bar.
  EXPECT_EQ(GetWindowLongW(warn->hwnd(), GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
  RECT client;
  GetClientRect(warn->hwnd(), &client);
  const int dpi = DpiOfWindow(warn->hwnd());
  EXPECT_EQ(client.right, MulDiv(418, dpi, 96));
  EXPECT_EQ(client.bottom, MulDiv(115, dpi, 96));

  SendMessageW(WarnItem("BTNCancel"), BM_CLICK, 0, 0);
  EXPECT_TRUE(harness.form->GetSchedule().WarningCancelled());
  EXPECT_FALSE(IsWindowVisible(warn->hwnd()));
  EXPECT_TRUE(IsWindowVisible(main->hwnd()));
}

// The postpone button left of Cancel on its row; a click moves the armed
// target by the snooze minutes and ends the count.
TEST_F(FormWindowsTest, ThePostponeButtonSitsBesideCancelAndPostpones) {
  const HWND postpone = WarnItem("BTNPostpone");
  const HWND cancel = WarnItem("BTNCancel");
  // GetWindowRect would leave the rectangles unset for a missing button, so both must exist before
  // they are compared.
  ASSERT_TRUE(postpone && cancel);
  EXPECT_EQ(Text(postpone), L"推迟10分钟");
  RECT p;
  RECT c;
  GetWindowRect(postpone, &p);
  GetWindowRect(cancel, &c);
  EXPECT_EQ(p.top, c.top);
  EXPECT_EQ(p.bottom, c.bottom);
  EXPECT_LT(p.right, c.left);
  EXPECT_TRUE(Text(WarnItem("LabBlock")).empty()) << "nobody blocks: the line is empty";

  // Arms a countdown of one minute with the warning on, through the core's controls instead of
  // window messages.
  harness.form->Dispatch([&] { harness.form->warn_box.UserToggle(); });
  harness.form->Dispatch([&] { harness.form->countdown_mode_button.UserClick(); });
  harness.form->Dispatch([&] { harness.form->minutes_edit.SetIntValue(1); });
  harness.form->Dispatch([&] { harness.form->start_button.UserClick(); });
  const DateTime first_target = harness.form->GetSchedule().Target();
  // Goes second by second and stops when the warning appears, so the click falls within its count.
  // The limit of 60 ends the loop if no warning comes.
  for (int i = 0; i < 60 && !IsWindowVisible(warn->hwnd()); ++i) harness.timers.Advance(1000);
  ASSERT_TRUE(IsWindowVisible(warn->hwnd()));

  SendMessageW(postpone, BM_CLICK, 0, 0);

  EXPECT_FALSE(IsWindowVisible(warn->hwnd()));
  EXPECT_TRUE(harness.form->GetSchedule().Status().armed);
  // Targets count in days, so the difference is turned into minutes: ten minutes are about 0.00694
  // of a day, and the tolerance absorbs floating-point error.
  EXPECT_NEAR((harness.form->GetSchedule().Target() - first_target) * kMinutesPerDay, 10.0, 1e-6);
  // The old target is at most a minute away and the new one at least ten, so nine minutes pass the
  // first and stop short of the second.
  harness.timers.Advance(9 * 60'000);
  EXPECT_TRUE(harness.power.log.empty()) << "nothing at the old target";
}

TEST_F(FormWindowsTest, ClosingTheWarningWindowOnlyHidesIt) {
  harness.warn->window.Show();
  // Unhandled, WM_CLOSE would destroy the window. It has to survive, and the core has to learn
  // that it is hidden.
  SendMessageW(warn->hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(warn->hwnd()));
  EXPECT_FALSE(harness.warn->window.Visible());
  EXPECT_FALSE(IsWindowVisible(warn->hwnd()));
}

// The program makes its window before the settings load and shows it after:
// whatever the load hides stays hidden when the window appears.
struct LoadedLook {
  // Also becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* ini;
  bool date_shown;
  bool time_shown;
  bool minutes_shown;
};

// Has no SetUp of its own because the window must be made inside the harness's start, after the
// case's ini text is in place.
class LoadedLookTest : public testing::TestWithParam<LoadedLook> {};

TEST_P(LoadedLookTest, TheWindowShowsOnlyTheLoadedModesControls) {
  const LoadedLook& c = GetParam();
  Harness harness;
  harness.PutIni(c.ini);
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  std::unique_ptr<MainWindow> main_window;
  // Building the window in this callback, not after Start, makes the loaded mode reach a window
  // that already exists.
  harness.Start([&](MainForm& form) {
    main_window = std::make_unique<MainWindow>(form, application, tracker, nullptr);
  });
  MainWindow& main = *main_window;
  harness.form->window.Show();

  const struct {
    const char* name;
    bool shown;
  } expected[] = {{"Label2", c.date_shown},        {"DateTimePicker1", c.date_shown},
                  {"Label3", c.time_shown},        {"DateTimePicker2", c.time_shown},
                  {"RZFenZhong", c.minutes_shown}, {"Label4", c.minutes_shown}};
  for (const auto& control : expected) {
    const HWND window = GetDlgItem(main.hwnd(), ControlIdOf(control.name));
    // IsWindowVisible also asks the parent, which is right here because the form has been shown.
    EXPECT_EQ(IsWindowVisible(window) != FALSE, control.shown) << control.name;
  }
}

// RBFS=1 picks the moment and 0 the countdown. CBCF=1 takes the date away from a moment, leaving
// the time, and changes nothing in a countdown.
INSTANTIATE_TEST_SUITE_P(
    Modes, LoadedLookTest,
    testing::Values(LoadedLook{"Countdown", "[CB]\nRBFS=0\nCBCF=0\n", false, false, true},
                    LoadedLook{"CountdownRepeating", "[CB]\nRBFS=0\nCBCF=1\n", false, false, true},
                    LoadedLook{"Moment", "[CB]\nRBFS=1\nCBCF=0\n", true, true, false},
                    LoadedLook{"DailyMoment", "[CB]\nRBFS=1\nCBCF=1\n", false, true, false}),
    [](const testing::TestParamInfo<LoadedLook>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrune

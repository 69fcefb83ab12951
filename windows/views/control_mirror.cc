/*
 * Copies the state of a window's controls to the child windows that show them. Add and
 * AddStatusBar create the windows, append an entry for each control and subscribe to changes. A
 * change then runs ApplyTree, which looks up the entry and passes it to Apply, for the control and
 * for everything inside it. Apply mostly compares with what the window shows before it writes, and
 * keeps applying_ raised meanwhile so that Applying() can tell these writes from the user's.
 * Bounds stay in 96-DPI units and are scaled through fonts_, so a new DPI means a call of
 * Relayout.
 */
#include "windows/views/control_mirror.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "os/windows/utf16.h"
#include "windows/services/window_text.h"
#include "windows/views/control_ids.h"

namespace kestrune {
namespace {

// Skips writes that change nothing, and their flicker and caret jumps.
void SetTextIfDifferent(HWND hwnd, const std::string& utf8) {
  const std::wstring text = Utf8ToWide(utf8);
  if (WindowText(hwnd) != text) SetWindowTextW(hwnd, text.c_str());
}

// The caption a window is made with: what Apply would write as its text.
// Pickers and editors show a value instead, written by Apply, which puts the
// editor's caret after it.
std::string CaptionAtCreation(const Control& control) {
  if (dynamic_cast<const DateTimePicker*>(&control) != nullptr ||
      dynamic_cast<const NumericEdit*>(&control) != nullptr ||
      dynamic_cast<const TextEdit*>(&control) != nullptr ||
      dynamic_cast<const ProgressBar*>(&control) != nullptr) {
    // A progress bar shows no text at all; Apply writes only its position.
    return std::string();
  }
  return control.Caption();
}

// A control without a parent stands for the top-level window itself. The walks below stop before
// it, so its own position, visibility and enabled state never count for the controls in it.
bool IsTopLevel(const Control& control) {
  return control.Parent() == nullptr;
}

// The pickers keep whole seconds; the day of the week follows from the date.
bool SameMoment(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  // Milliseconds are left out because a value with a fraction of a second would otherwise differ
  // from the picker each time, and Apply would set it again.
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

}  // namespace

bool FromSystemTime(const SYSTEMTIME& time, DateTime& value) {
  // Both halves are checked before encoding, so a failed call leaves `value` as it was.
  if (!IsValidDate(time.wYear, time.wMonth, time.wDay) ||
      !IsValidTime(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds)) {
    return false;
  }
  value = EncodeDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond,
                         time.wMilliseconds);
  return true;
}

Bounds WindowBounds(const Control& control) {
  Bounds bounds = control.GetBounds();
  for (const Control* parent = control.Parent(); parent != nullptr && !IsTopLevel(*parent);
       parent = parent->Parent()) {
    // Adds up the offsets of the frames around the control: left 10 inside a frame at left 20
    // gives 30. Width and height stay the control's own.
    bounds.left += parent->GetBounds().left;
    bounds.top += parent->GetBounds().top;
  }
  return bounds;
}

bool ShownWithParents(const Control& control) {
  // The top-level window's own Visible() is not asked, so controls keep their shown state while
  // their window is hidden.
  for (const Control* c = &control; c != nullptr && !IsTopLevel(*c); c = c->Parent()) {
    if (!c->Visible()) return false;
  }
  return true;
}

// One disabled frame disables everything inside it. This has to be worked out here because the
// frame's window is a sibling of the windows it surrounds, so Windows does not pass the state on.
bool EnabledWithParents(const Control& control) {
  for (const Control* c = &control; c != nullptr && !IsTopLevel(*c); c = c->Parent()) {
    if (!c->Enabled()) return false;
  }
  return true;
}

ControlMirror::~ControlMirror() {
  // Uses names_, which the mirror only borrows: it must outlive the mirror.
  for (HWND window : named_) names_->Forget(window);
}

void ControlMirror::ApplyAccessibleNames() {
  for (const Entry& entry : entries_) {
    const std::string& name = entry.control->AccessibleName();
    // The panes share one status window, so naming a pane would name the whole bar.
    if (entry.status_part != kOwnWindow || name.empty()) continue;
    // A second call skips windows that already have their name and tries the refused ones again. A
    // name that changed after it was accepted is not sent again.
    if (std::find(named_.begin(), named_.end(), entry.hwnd) != named_.end()) continue;
    // Refused, the window is read out by what it shows, as before.
    if (names_->Name(entry.hwnd, Utf8ToWide(name))) named_.push_back(entry.hwnd);
  }
}

HWND ControlMirror::Add(Control& control, const wchar_t* window_class, DWORD style, DWORD ex_style,
                        Font font) {
  // Made where and as the control is, with its caption, shown and enabled as
  // it is: each of those done to a finished window is another round of
  // messages, and some thirty controls are made before the window can show.
  DWORD initial = WS_CHILD | style;
  if (ShownWithParents(control)) initial |= WS_VISIBLE;
  if (!EnabledWithParents(control)) initial |= WS_DISABLED;
  const Bounds bounds = WindowBounds(control);
  // Creating a window can already send notifications to its parent, so creation counts as the
  // mirror's own writing too.
  ++applying_;
  const HWND hwnd =
      CreateWindowExW(ex_style, window_class, Utf8ToWide(CaptionAtCreation(control)).c_str(),
                      initial, fonts_->Scale(bounds.left), fonts_->Scale(bounds.top),
                      fonts_->Scale(bounds.width), fonts_->Scale(bounds.height), window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(control.Name()))),
                      GetModuleHandleW(nullptr), nullptr);
  --applying_;
  entries_.push_back({&control, hwnd, font, kOwnWindow});
  // This reference, like the pointer Find returns, holds only until entries_ grows again.
  const Entry& entry = entries_.back();
  if (auto* bar = dynamic_cast<ProgressBar*>(&control)) {
    // The range goes in before Apply sets the position. With the default range of 0 to 100, a
    // position of 200 out of 300 would be cut to 100.
    SendMessageW(hwnd, PBM_SETRANGE32, static_cast<WPARAM>(bar->Minimum()), bar->Maximum());
  }
  SetFont(entry);
  Apply(entry);
  // The callback uses `this`, so the subscription is kept in a member of the mirror.
  control_changes_.push_back(
      control.Subscribe([this](const Control& changed) { ApplyTree(changed); }));
  return hwnd;
}

// Handles one bar per mirror, since status_bar_ and status_bar_control_ hold just one. The bar
// gets no entry of its own, only the controls inside it do, so WindowOf does not find it; callers
// use the returned handle.
HWND ControlMirror::AddStatusBar(Control& bar) {
  status_bar_control_ = &bar;
  // Placed at its bounds like every other control: left to itself, a status
  // bar adds its borders to the height it is given and grows into the buttons.
  status_bar_ = CreateWindowExW(
      0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, 0,
      0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(bar.Name()))),
      GetModuleHandleW(nullptr), nullptr);
  // Only status panes are counted: a pane, a glyph and another pane get part 0, kNoPart and part
  // 1. The order of the bar's children therefore decides the part numbers.
  int part = 0;
  for (Control* inside : bar.Children()) {
    if (dynamic_cast<StatusPane*>(inside) == nullptr) {
      entries_.push_back({inside, status_bar_, Font::kNormal, kNoPart});
      continue;
    }
    entries_.push_back({inside, status_bar_, Font::kNormal, part++});
    control_changes_.push_back(
        inside->Subscribe([this](const Control& changed) { ApplyTree(changed); }));
  }
  // The window was made with no size; this gives it its place, font and parts, and then the texts.
  // It also needs status_bar_control_, set above.
  Relayout(*fonts_);
  return status_bar_;
}

Control* ControlMirror::ControlOf(int id) const {
  for (const Entry& entry : entries_) {
    // Entries of the status window are passed over: they all share one ID, which names no single
    // control.
    if (entry.status_part == kOwnWindow && GetDlgCtrlID(entry.hwnd) == id) return entry.control;
  }
  return nullptr;
}

HWND ControlMirror::WindowOf(const Control& control) const {
  // For a control inside the status bar this is the status window.
  const Entry* entry = Find(control);
  return entry != nullptr ? entry->hwnd : nullptr;
}

const ControlMirror::Entry* ControlMirror::Find(const Control& control) const {
  for (const Entry& entry : entries_) {
    if (entry.control == &control) return &entry;
  }
  return nullptr;
}

void ControlMirror::ApplyAll() {
  for (const Entry& entry : entries_) Apply(entry);
}

void ControlMirror::ApplyTree(const Control& control) {
  // A control without an entry, such as the status bar, is still passed through to reach those
  // inside it.
  if (const Entry* entry = Find(control)) Apply(*entry);
  // A parent's visibility and enabled state reach every window inside it.
  for (const Control* child : control.Children()) ApplyTree(*child);
}

void ControlMirror::Apply(const Entry& entry) {
  if (entry.status_part == kNoPart) return;
  // A count rather than a flag: should a write lead to another Apply, Applying() stays true until
  // the outer one is done.
  ++applying_;
  // A part has no window of its own to enable, hide or give a tooltip, so only its text is copied.
  if (entry.status_part >= 0) {
    ApplyStatusPart(entry);
    --applying_;
    return;
  }
  const Control& control = *entry.control;
  const HWND hwnd = entry.hwnd;
  if (auto* check = dynamic_cast<const CheckBox*>(&control)) {
    SendMessageW(hwnd, BM_SETCHECK, check->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    SetTextIfDifferent(hwnd, control.Caption());
  } else if (auto* radio = dynamic_cast<const RadioButton*>(&control)) {
    // BM_SETCHECK does not clear the other buttons of the group; each is set from its own control.
    SendMessageW(hwnd, BM_SETCHECK, radio->Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    SetTextIfDifferent(hwnd, control.Caption());
  } else if (auto* picker = dynamic_cast<const DateTimePicker*>(&control)) {
    SYSTEMTIME time = ToSystemTime(picker->Value());
    SYSTEMTIME shown = {};
    // A picker that reports no date counts as different and is set.
    if (SendMessageW(hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)) != GDT_VALID ||
        !SameMoment(shown, time)) {
      SendMessageW(hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    }
  } else if (auto* edit = dynamic_cast<const NumericEdit*>(&control)) {
    const std::wstring text = Utf8ToWide(edit->Text());
    // While the user types, the text usually matches already, and leaving it alone keeps the caret
    // in the middle of a number.
    if (WindowText(hwnd) != text) {
      SetWindowTextW(hwnd, text.c_str());
      // The caret goes where typing goes on.
      SendMessageW(hwnd, EM_SETSEL, text.size(), text.size());
    }
  } else if (auto* text_edit = dynamic_cast<const TextEdit*>(&control)) {
    const std::wstring text = Utf8ToWide(text_edit->Text());
    if (WindowText(hwnd) != text) {
      SetWindowTextW(hwnd, text.c_str());
      SendMessageW(hwnd, EM_SETSEL, text.size(), text.size());
    }
  } else if (auto* bar = dynamic_cast<const ProgressBar*>(&control)) {
    SendMessageW(hwnd, PBM_SETPOS, static_cast<WPARAM>(bar->Position()), 0);
  } else {
    SetTextIfDifferent(hwnd, control.Caption());
  }
  const BOOL enabled = EnabledWithParents(control);
  // Both sides are compared with FALSE because a BOOL may be any nonzero value when true.
  if ((IsWindowEnabled(hwnd) != FALSE) != (enabled != FALSE)) EnableWindow(hwnd, enabled);
  // The window's own flag: IsWindowVisible says false for every child while
  // the top-level window is hidden (as during the settings load), so a hide
  // there would be skipped and the child would show with its window.
  const bool shown = ShownWithParents(control);
  const bool flagged = (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  // SW_SHOWNA shows the window without activating it.
  if (flagged != shown) ShowWindow(hwnd, shown ? SW_SHOWNA : SW_HIDE);
  ApplyHint(entry);
  --applying_;
}

void ControlMirror::ApplyHint(const Entry& entry) {
  const std::string& hint = entry.control->Hint();
  const auto tipped = std::find(tipped_.begin(), tipped_.end(), entry.hwnd);
  // Without a hint now or before there is nothing to remove, and the tooltip window need not be
  // made.
  if (hint.empty() && tipped == tipped_.end()) return;
  if (tooltip_ == nullptr) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // Long hints wrap instead of running across the screen.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, fonts_->Scale(360));
  }
  TTTOOLINFOW over_window{};
  over_window.cbSize = sizeof over_window;
  over_window.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  over_window.hwnd = window_;
  over_window.uId = reinterpret_cast<UINT_PTR>(entry.hwnd);
  // The second tool is a rectangle of the top-level window, told apart by the control's dialog ID
  // instead of its handle.
  TTTOOLINFOW over_place{};
  over_place.cbSize = sizeof over_place;
  over_place.uFlags = TTF_SUBCLASS;
  over_place.hwnd = window_;
  over_place.uId = static_cast<UINT_PTR>(GetDlgCtrlID(entry.hwnd));
  // Both tools are removed before they are added again, so a changed hint or place replaces the
  // old one. Removing a tool that is not there does nothing.
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&over_window));
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&over_place));
  if (hint.empty()) {
    tipped_.erase(tipped);
    return;
  }
  std::wstring text = Utf8ToWide(hint);
  over_window.lpszText = text.data();
  over_place.lpszText = text.data();
  RECT place{};
  GetWindowRect(entry.hwnd, &place);
  // Tool rectangles are in client coordinates: with the client area starting at screen x 100, a
  // left of 120 becomes 20.
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
  over_place.rect = place;
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&over_window));
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&over_place));
  if (tipped == tipped_.end()) tipped_.push_back(entry.hwnd);
}

void ControlMirror::ApplyStatusPart(const Entry& entry) {
  const std::wstring text = Utf8ToWide(entry.control->Caption());
  wchar_t shown[256] = {};
  const LRESULT length = SendMessageW(status_bar_, SB_GETTEXTLENGTHW, entry.status_part, 0);
  // SB_GETTEXTW takes no buffer size, so the length is asked first; it is in the low word, the
  // high word holding the drawing style. At most 254 characters and their null are read into the
  // 256.
  if (LOWORD(length) < 255) {
    SendMessageW(status_bar_, SB_GETTEXTW, entry.status_part, reinterpret_cast<LPARAM>(shown));
  }
  if (text != shown) {
    SendMessageW(status_bar_, SB_SETTEXTW, entry.status_part,
                 reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void ControlMirror::Place(const Entry& entry) const {
  const Bounds bounds = WindowBounds(*entry.control);
  // Neither the move nor the font repaints here; Relayout invalidates the whole window once at the
  // end.
  MoveWindow(entry.hwnd, fonts_->Scale(bounds.left), fonts_->Scale(bounds.top),
             fonts_->Scale(bounds.width), fonts_->Scale(bounds.height), FALSE);
  SetFont(entry);
}

void ControlMirror::SetFont(const Entry& entry) const {
  // The window does not own the font, so the UiFonts object must live as long as windows use it.
  SendMessageW(entry.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(entry.font)), FALSE);
}

void ControlMirror::Relayout(const UiFonts& fonts) {
  // Set first, because Place, SetFont and ApplyHint read it. `fonts` must stay alive until the
  // next Relayout or the mirror's end.
  fonts_ = &fonts;
  for (const Entry& entry : entries_) {
    if (entry.status_part != kOwnWindow) continue;
    Place(entry);
    ApplyHint(entry);  // a disabled control's tooltip covers its new place
  }
  if (status_bar_ != nullptr) {
    SendMessageW(status_bar_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.normal()), FALSE);
    std::vector<int> edges;
    for (const Entry& entry : entries_) {
      if (entry.status_part < 0) continue;
      const Bounds bounds = entry.control->GetBounds();
      // Edges count from the bar's own left side, hence GetBounds and not WindowBounds: a pane at
      // left 100 and 150 wide ends at 250 before scaling.
      edges.push_back(fonts.Scale(bounds.left + bounds.width));
    }
    if (!edges.empty()) edges.back() = -1;  // the last pane takes the rest
    SendMessageW(status_bar_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    const Bounds bounds = WindowBounds(*status_bar_control_);
    MoveWindow(status_bar_, fonts.Scale(bounds.left), fonts.Scale(bounds.top),
               fonts.Scale(bounds.width), fonts.Scale(bounds.height), FALSE);
    // The texts come after SB_SETPARTS, since a part must exist before it can take one.
    ApplyAll();
  }
  InvalidateRect(window_, nullptr, TRUE);
}

HFONT ControlMirror::FontFor(Font font) const {
  return FontOf(*fonts_, font);
}

HFONT ControlMirror::FontOf(const UiFonts& fonts, Font font) {
  switch (font) {
    case Font::kPicker:
      return fonts.picker();
    case Font::kInfo:
      return fonts.info();
    case Font::kSeconds:
      return fonts.seconds();
    case Font::kNormal:
      break;
  }
  return fonts.normal();
}

}  // namespace kestrune

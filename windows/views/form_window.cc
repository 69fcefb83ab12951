/*
 * Keeps a top-level window in step with a core Form and colours or draws what its controls leave
 * to their parent. CreateForm has to run before the rest: it makes the window, then the fonts,
 * then the mirror that finds each control's window, and last subscribes SyncForm to the form's
 * changes. From then on the form drives the window through SyncForm, while WndProc takes the
 * shared messages and passes the others to OnMessage.
 */
#include "windows/views/form_window.h"

#include <algorithm>

#include "os/windows/utf16.h"
#include "windows/services/window_text.h"
#include "windows/views/dpi.h"

namespace kestrune {

FormWindow::FormWindow(Form& form, FormFocus& focus, FocusHolder role)
    : form_(form), focus_(focus), role_(role) {}

FormWindow::~FormWindow() = default;

void FormWindow::CreateForm(const wchar_t* class_name, DWORD style, DWORD ex_style, HWND owner,
                            HICON icon) {
  style_ = style;
  ex_style_ = ex_style;
  RegisterWindowClass(class_name, GetSysColorBrush(COLOR_BTNFACE), icon);
  const Bounds client = form_.GetBounds();
  Create(class_name, ex_style, style, Utf8ToWide(form_.Caption()).c_str(),
         RECT{0, 0, client.width, client.height}, owner);
  // The DPI can be read only once the window exists, so it is made at the bare client size first
  // and then resized for its styles and DPI.
  const int dpi = DpiOfWindow(hwnd());
  fonts_ = std::make_unique<UiFonts>(dpi);
  const SIZE size = WindowSizeForClient(client.width, client.height, style, ex_style, dpi);
  SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->normal()), FALSE);
  mirror_ = std::make_unique<ControlMirror>(hwnd(), *fonts_, accessible_names_);
  // Starting points for SyncForm: a form already visible still counts as newly shown at the first
  // sync, while front requests made before now are taken as met.
  synced_visible_ = false;
  synced_front_requests_ = form_.FrontRequests();
  form_changes_ = form_.Subscribe([this](const Control&) { SyncForm(); });
}

void FormWindow::MarkRed(const Control& control) {
  red_.push_back(&control);
}

void FormWindow::DrawButton(const Control& button, ButtonLook look) {
  // Looks the handle up at once, so the button must already be in the mirror.
  drawn_buttons_.Add(mirror_->WindowOf(button), look);
}

void FormWindow::SyncForm() {
  const std::wstring caption = Utf8ToWide(form_.Caption());
  if (caption != WindowText(hwnd())) SetWindowTextW(hwnd(), caption.c_str());

  // Only changes of the form's state act: a window hidden with the minimised
  // program stays hidden while the form keeps saying "visible".
  const bool visible = form_.Visible();
  const bool to_front = form_.FrontRequests() != synced_front_requests_;
  // Taken over even while the form is hidden, so a request made then is not repeated at a later
  // showing. A count that went from 3 to 5 between two syncs raises the window once.
  synced_front_requests_ = form_.FrontRequests();
  if (visible != synced_visible_ || (visible && to_front)) {
    synced_visible_ = visible;
    if (!visible) {
      ShowWindow(hwnd(), SW_HIDE);
    } else {
      if (!ever_shown_) {
        RECT rect;
        GetWindowRect(hwnd(), &rect);
        const POINT corner = CentredOnScreen({rect.right - rect.left, rect.bottom - rect.top});
        SetWindowPos(hwnd(), nullptr, corner.x, corner.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      // Named just after the first showing, which the accessibility
      // service's DLLs then do not hold up.
      if (!ever_shown_) PostMessageW(hwnd(), kApplyAccessibleNames, 0, 0);
      const int command = ever_shown_ ? SW_SHOW : first_show_command_;
      ever_shown_ = true;
      // A front request alone also gets here: it brings back a window hidden with the minimised
      // program, and leaves one already showing as it is.
      if (!IsWindowVisible(hwnd())) ShowWindow(hwnd(), command);
    }
  }
  if (visible && to_front) {
    SetForegroundWindow(hwnd());
    BringWindowToTop(hwnd());
  }
}

LRESULT FormWindow::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE && focus_.Entered(role_)) OnActivated();
      return Default(message, wparam, lparam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnControlColor(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_DRAWITEM:
      if (drawn_buttons_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
      return OnMessage(message, wparam, lparam);
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SYSCOLORCHANGE:
      OnSystemColoursChanged();
      return 0;
    case kApplyAccessibleNames:
      mirror_->ApplyAccessibleNames();
      return 0;
    default:
      return OnMessage(message, wparam, lparam);
  }
}

LRESULT FormWindow::OnControlColor(HDC dc, HWND control) {
  const bool red = std::any_of(red_.begin(), red_.end(),
                               [&](const Control* c) { return mirror_->WindowOf(*c) == control; });
  // A high-contrast theme's text colour is the one the user can read.
  SetTextColor(
      dc, red && !drawn_buttons_.high_contrast() ? RGB(255, 0, 0) : GetSysColor(COLOR_BTNTEXT));
  // The text background and the returned brush share one colour, or the caption would stand on a
  // patch of its own. The system owns the brush, so it is not deleted.
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void FormWindow::OnSystemColoursChanged() {
  // Read first, since the repainting below picks the button colours and the red text by this flag.
  drawn_buttons_.ReadSystemColours();
  // Only top-level windows hear of it; the common controls (date pickers,
  // status bar) keep their colours until told.
  EnumChildWindows(
      hwnd(),
      [](HWND child, LPARAM) {
        SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
        return TRUE;
      },
      0);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Relayout gets the new UiFonts by reference; moving the pointer afterwards changes only its
// owner, not the object's address.
void FormWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  auto fonts = std::make_unique<UiFonts>(dpi);
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts->normal()), FALSE);
  mirror_->Relayout(*fonts);
  fonts_ = std::move(fonts);  // the old fonts go once nothing uses them
  SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kestrune

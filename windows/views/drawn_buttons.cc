/*
 * Paints owner-drawn buttons with a face colour, a caption, an optional glyph and a frame while
 * the mouse is over them. Add stores a button's look in buttons_ and subclasses the button, so
 * that TrackHot can keep the entry's hot flag and ask for a repaint. Draw then paints from that
 * entry and the state in the DRAWITEMSTRUCT. In high contrast, system colours take the place of
 * the buttons' own.
 */
#include "windows/views/drawn_buttons.h"

#include <commctrl.h>

#include <string>

#include "windows/services/window_text.h"
#include "windows/views/dpi.h"

namespace kestrune {
namespace {

// The ID and the procedure together identify a subclass, so adding and removing must use the same
// pair.
constexpr UINT_PTR kSubclassId = 1;

void Frame(HDC dc, RECT rect, COLORREF colour, int width) {
  const HBRUSH brush = CreateSolidBrush(colour);
  for (int i = 0; i < width; ++i) {
    // FrameRect draws one pixel thick, so a thicker frame is built inwards: width 2 on a rectangle
    // from 0 to 20 draws 0 to 20, then 1 to 19.
    FrameRect(dc, &rect, brush);
    InflateRect(&rect, -1, -1);
  }
  DeleteObject(brush);
}

}  // namespace

bool SystemHighContrast() {
  HIGHCONTRASTW contrast = {sizeof contrast, 0, nullptr};
  // A query that fails counts as high contrast being off.
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)) return false;
  return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

DrawnButtons::~DrawnButtons() {
  for (const auto& [button, entry] : buttons_) {
    // TrackHot's data points into buttons_, so it must be detached before the map goes. Buttons
    // already destroyed are passed over.
    if (IsWindow(button)) RemoveWindowSubclass(button, &DrawnButtons::TrackHot, kSubclassId);
  }
}

void DrawnButtons::Add(HWND button, ButtonLook look) {
  Entry& entry = buttons_[button];
  entry.look = look;
  // The subclass keeps the entry's address, so entries must not move in memory when others are
  // added. Adding a button again only replaces its look.
  SetWindowSubclass(button, &DrawnButtons::TrackHot, kSubclassId,
                    reinterpret_cast<DWORD_PTR>(&entry));
}

LRESULT CALLBACK DrawnButtons::TrackHot(HWND button, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR, DWORD_PTR data) {
  auto& entry = *reinterpret_cast<Entry*>(data);
  if (message == WM_MOUSEMOVE && !entry.hot) {
    entry.hot = true;
    // Windows sends WM_MOUSELEAVE only on request, and one request covers one leave, so it is made
    // anew each time the mouse enters.
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, button, 0};
    TrackMouseEvent(&track);
    // No erasing is needed, as Draw fills the whole face.
    InvalidateRect(button, nullptr, FALSE);
  } else if (message == WM_MOUSELEAVE) {
    entry.hot = false;
    InvalidateRect(button, nullptr, FALSE);
  }
  return DefSubclassProc(button, message, wparam, lparam);
}

bool DrawnButtons::Draw(const DRAWITEMSTRUCT& item) const {
  const auto found = buttons_.find(item.hwndItem);
  // False tells the caller that nothing was painted.
  if (item.CtlType != ODT_BUTTON || found == buttons_.end()) return false;
  const Entry& entry = found->second;
  const HDC dc = item.hDC;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const int dpi = DpiOfWindow(item.hwndItem);
  // Sizes are given for 96 DPI: 16 becomes 24 at 144.
  auto scale = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };

  const bool system_colours = high_contrast_ || !entry.look.face;
  const COLORREF face_colour = system_colours ? GetSysColor(COLOR_BTNFACE) : *entry.look.face;
  const COLORREF text_colour = GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);

  RECT rect = item.rcItem;
  const HBRUSH face = CreateSolidBrush(face_colour);
  FillRect(dc, &rect, face);
  DeleteObject(face);
  DrawEdge(dc, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (entry.hot && !disabled) {
    RECT hot = rect;
    // DrawEdge left `rect` unchanged and took its outer two pixels. The hot frame takes the next
    // two, and the focus frame starts at four, so none covers another.
    InflateRect(&hot, -2, -2);
    Frame(dc, hot, high_contrast_ ? GetSysColor(COLOR_HOTLIGHT) : kHotTrackColour, 2);
  }
  if (item.itemState & ODS_FOCUS) {
    RECT focus = rect;
    InflateRect(&focus, -4, -4);
    Frame(dc, focus, high_contrast_ ? GetSysColor(COLOR_HIGHLIGHT) : kHighlightColour, 1);
  }

  // The glyph and the caption side by side, centred as one.
  const std::wstring caption = WindowText(item.hwndItem);
  // The button's font is selected before measuring, or the width would be that of another font.
  const HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  RECT text = {0, 0, 0, 0};
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  const int glyph_side = entry.look.glyph ? scale(16) : 0;
  const int gap = caption.empty() || !entry.look.glyph ? 0 : scale(4);
  const int width = glyph_side + gap + (text.right - text.left);
  const int shift = pressed ? 1 : 0;
  // With a glyph at 96 DPI, a 40-pixel caption makes 16 + 4 + 40 = 60; in a button 100 wide the
  // glyph starts at 20 and the caption at 40. Pressed, both move by one pixel right and down.
  const int left = (item.rcItem.left + item.rcItem.right - width) / 2 + shift;
  const int middle = (item.rcItem.top + item.rcItem.bottom) / 2 + shift;
  const RECT glyph = {left, middle - glyph_side / 2, left + glyph_side,
                      middle - glyph_side / 2 + glyph_side};
  if (entry.look.glyph) {
    DrawGlyph(dc, *entry.look.glyph, glyph, face_colour, disabled,
              high_contrast_ ? std::optional(text_colour) : std::nullopt);
  }
  RECT caption_rect = {glyph.right + gap, item.rcItem.top + shift, item.rcItem.right,
                       item.rcItem.bottom + shift};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text_colour);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &caption_rect,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  // The device context is the caller's, so its font is put back.
  SelectObject(dc, old_font);
  return true;
}

}  // namespace kestrune

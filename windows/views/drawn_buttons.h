#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>

#include "windows/views/glyphs.h"

namespace kestrune {

// How one push button looks: its face colour and the glyph before its caption.
struct ButtonLook {
  // None: the system's button face, as it is at each drawing.
  std::optional<COLORREF> face;
  // None: the caption alone.
  std::optional<Glyph> glyph;
};

// The colours the Linux program gives the same buttons.
inline constexpr COLORREF kHighlightColour = RGB(106, 141, 244);
inline constexpr COLORREF kHotTrackColour = RGB(255, 199, 60);

// True while the user's theme is a high-contrast one.
bool SystemHighContrast();

// Push buttons their form draws (BS_OWNERDRAW), since a themed push button
// takes neither a face colour nor an image beside its text: the face, a
// raised edge (sunken while pressed), the glyph and caption centred together,
// a focus frame in the highlight colour and, while the mouse is over the
// button, a frame in the hot-track colour. In a high-contrast theme every
// colour is the system's (face, text, glyph in the text colour, highlight and
// hot-track frames): the design's beige faces under a white theme text would
// be unreadable.
class DrawnButtons {
 public:
  explicit DrawnButtons(std::function<bool()> high_contrast = SystemHighContrast)
      : high_contrast_source_(std::move(high_contrast)), high_contrast_(high_contrast_source_()) {}
  ~DrawnButtons();
  DrawnButtons(const DrawnButtons&) = delete;
  DrawnButtons& operator=(const DrawnButtons&) = delete;

  void Add(HWND button, ButtonLook look);
  // Draws the item of a WM_DRAWITEM; false when it is none of these buttons.
  bool Draw(const DRAWITEMSTRUCT& item) const;
  // Asks again whether the theme is a high-contrast one, after the system's
  // colours changed (WM_SYSCOLORCHANGE); the caller redraws.
  void ReadSystemColours() { high_contrast_ = high_contrast_source_(); }
  bool high_contrast() const { return high_contrast_; }

 private:
  struct Entry {
    ButtonLook look;
    bool hot = false;
  };
  static LRESULT CALLBACK TrackHot(HWND button, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR entry);

  std::function<bool()> high_contrast_source_;
  bool high_contrast_;
  std::map<HWND, Entry> buttons_;  // nodes stay put: each button keeps a pointer to its own
};

}  // namespace kestrune

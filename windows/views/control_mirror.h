#pragma once

#include <windows.h>

#include <vector>

#include "core/base/date_time.h"
#include "core/base/subscription.h"
#include "core/controls/controls.h"
#include "os/windows/system_time.h"
#include "windows/views/accessible_names.h"
#include "windows/views/ui_fonts.h"

namespace kestrune {

// Mirrors the core's controls of one window onto real child windows: every
// change of a control's state is copied to its window at once. All windows
// are direct children of the top-level window, placed at the position the
// control has within its parents, and shown and enabled only while all of its
// parents are; the core's group boxes are drawn as group-box frames.
class ControlMirror {
 public:
  enum class Font { kNormal, kPicker, kInfo, kSeconds };

  // `names` gives the windows the names they are read out by.
  ControlMirror(HWND window, const UiFonts& fonts, AccessibleNames& names)
      : window_(window), fonts_(&fonts), names_(&names) {}
  ~ControlMirror();
  // The font of `fonts` that a window added with `font` is drawn in.
  static HFONT FontOf(const UiFonts& fonts, Font font);
  ControlMirror(const ControlMirror&) = delete;
  ControlMirror& operator=(const ControlMirror&) = delete;

  // Creates the child window of `control` (its dialog ID from control_ids.h)
  // and keeps it in step with the control from now on.
  HWND Add(Control& control, const wchar_t* window_class, DWORD style, DWORD ex_style = 0,
           Font font = Font::kNormal);
  // The status bar: one status window holding every control inside `bar`.
  // Its status panes are the window's parts, each ending at the right edge of
  // its bounds; the others (glyph panes, never shown) have no part.
  HWND AddStatusBar(Control& bar);

  // The control behind a child window's ID; null for none.
  Control* ControlOf(int id) const;
  HWND WindowOf(const Control& control) const;

  // True while the mirror itself writes to a window: the notifications that
  // writing raises are not the user's.
  bool Applying() const { return applying_ > 0; }

  // Copies the state of every control to its window.
  void ApplyAll();
  // Copies one control's state (and that of the controls inside it) again.
  void Refresh(const Control& control) { ApplyTree(control); }
  // New DPI: new fonts, positions and sizes.
  void Relayout(const UiFonts& fonts);

  // Gives every window whose control has an accessible name that name.
  // Done once the window has first shown, not as the windows are made:
  // naming loads the accessibility service's DLLs, which a program that
  // starts hidden in the tray may never need.
  void ApplyAccessibleNames();

  // The tooltip window that shows the controls' hints; null until a control
  // first has one.
  HWND Tooltip() const { return tooltip_; }

 private:
  static constexpr int kOwnWindow = -1;
  static constexpr int kNoPart = -2;
  struct Entry {
    Control* control;
    HWND hwnd;
    Font font;
    int status_part;  // kOwnWindow, kNoPart, or the part of the status window
  };

  const Entry* Find(const Control& control) const;
  void ApplyTree(const Control& control);
  void Apply(const Entry& entry);
  void ApplyStatusPart(const Entry& entry);
  // The control's hint as its tooltip, over its window while enabled and over
  // its place in the top-level window while disabled (a disabled window gets
  // no mouse messages; its parent does).
  void ApplyHint(const Entry& entry);
  void Place(const Entry& entry) const;
  void SetFont(const Entry& entry) const;
  HFONT FontFor(Font font) const;

  HWND window_;
  const UiFonts* fonts_;
  AccessibleNames* names_;
  std::vector<Entry> entries_;
  // The windows given a name, whose names go with the mirror.
  std::vector<HWND> named_;
  std::vector<Subscription> control_changes_;
  HWND status_bar_ = nullptr;
  Control* status_bar_control_ = nullptr;
  int applying_ = 0;
  HWND tooltip_ = nullptr;
  // The windows whose controls have a tooltip now.
  std::vector<HWND> tipped_;
};

// The common controls' SYSTEMTIME as the core's date-time value (the other
// way: os/windows/system_time.h). False when it holds no valid date and time.
bool FromSystemTime(const SYSTEMTIME& time, DateTime& value);

// Where a control lies within its top-level window, at 96 DPI.
Bounds WindowBounds(const Control& control);
// Shown (enabled) with all of its parents up to the top-level window.
bool ShownWithParents(const Control& control);
bool EnabledWithParents(const Control& control);

}  // namespace kestrune

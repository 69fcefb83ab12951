#include "core/controls/caption_fit.h"

#include <algorithm>
#include <vector>

namespace kestrune {
namespace {

constexpr int kIndicatorWidth = 20;
// A toggle button's face: its edges and a pixel or two around the caption.
constexpr int kToggleFrame = 6;
constexpr int kButtonFrame = 16;
constexpr int kGroupCaptionInset = 24;
// A caption at most this much wider than its control is left as the design
// drew it: the design's own Chinese captions come out a few pixels wider or
// narrower with each system's font, and their layout must not move for that.
constexpr int kDesignSlack = 4;

// A pixel or two short of the edge still counts as reaching it.
constexpr int kEdgeSlack = 2;

int Right(const Bounds& b) {
  return b.left + b.width;
}

// The container became `delta` wider than its children were laid out for:
// those that reached its right edge keep reaching it.
void StretchToRightEdge(Control& container, int laid_out_width, int delta) {
  if (delta <= 0) return;
  for (Control* child : container.Children()) {
    Bounds b = child->GetBounds();
    if (Right(b) < laid_out_width - kEdgeSlack) continue;
    const int old_width = b.width;
    b.width += delta;
    child->Place(b);
    StretchToRightEdge(*child, old_width, delta);
  }
}

using SkipControl = std::function<bool(const Control&)>;

// How much wider the control's own caption wants it.
int CaptionShortfall(const Control& control, const CaptionWidth& width) {
  if (control.Caption().empty() || dynamic_cast<const StatusPane*>(&control)) return 0;
  const int needed = width(control, control.Caption()) + CaptionChrome(control);
  const int shortfall = needed - control.GetBounds().width;
  return shortfall > kDesignSlack ? shortfall : 0;
}

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.left < Right(b) && b.left < Right(a) && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

bool SameRow(const Bounds& a, const Bounds& b) {
  return a.top < b.top + b.height && b.top < a.top + a.height;
}

// Lays out the children of `container` and returns how much wider the
// container must become; the container's own bounds are left to its parent.
int FitChildren(Control& container, const CaptionWidth& width, const SkipControl& skip) {
  const std::vector<Control*>& children = container.Children();
  const std::size_t n = children.size();
  if (n == 0) return 0;

  std::vector<Bounds> old(n);
  std::vector<int> growth(n);
  bool any_growth = false;
  for (std::size_t i = 0; i < n; ++i) {
    old[i] = children[i]->GetBounds();
    if (skip(*children[i])) continue;
    growth[i] =
        std::max(CaptionShortfall(*children[i], width), FitChildren(*children[i], width, skip));
    any_growth = any_growth || growth[i] > 0;
  }
  if (!any_growth) return 0;

  // What grows pushes what follows it in its row, and a column (the controls
  // that start at one left edge) moves as one, so rows stay aligned. Controls
  // the design lays over each other take turns on the window and push nothing.
  std::vector<int> shift(n, 0);
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t x = 0; x < n; ++x) {
      int wanted = shift[x];
      for (std::size_t y = 0; y < n; ++y) {
        if (y == x || Overlap(old[x], old[y])) continue;
        if (SameRow(old[x], old[y]) && Right(old[y]) <= old[x].left) {
          wanted = std::max(wanted, shift[y] + growth[y]);
        }
        if (old[y].left == old[x].left) wanted = std::max(wanted, shift[y]);
      }
      if (wanted != shift[x]) {
        shift[x] = wanted;
        moved = true;
      }
    }
  }

  const int old_width = container.GetBounds().width;
  int widest_old_right = 0;
  int widest_new_right = 0;
  for (std::size_t i = 0; i < n; ++i) {
    widest_old_right = std::max(widest_old_right, Right(old[i]));
    widest_new_right = std::max(widest_new_right, Right(old[i]) + shift[i] + growth[i]);
  }
  const int margin = std::max(0, old_width - widest_old_right);
  const int new_width = std::max(old_width, widest_new_right + margin);
  for (std::size_t i = 0; i < n; ++i) {
    Bounds now = old[i];
    now.left += shift[i];
    now.width += growth[i];
    // What reached the container's right edge (a status bar, its last pane)
    // keeps reaching it.
    if (Right(old[i]) >= old_width - kEdgeSlack)
      now.width = std::max(now.width, new_width - now.left);
    children[i]->Place(now);
    StretchToRightEdge(*children[i], old[i].width + growth[i],
                       now.width - old[i].width - growth[i]);
  }
  return new_width - old_width;
}

}  // namespace

int CaptionChrome(const Control& control) {
  if (dynamic_cast<const ToggleButton*>(&control)) return kToggleFrame;
  if (dynamic_cast<const CheckBox*>(&control) || dynamic_cast<const RadioButton*>(&control))
    return kIndicatorWidth;
  if (dynamic_cast<const Button*>(&control)) return kButtonFrame;
  if (dynamic_cast<const GroupBox*>(&control)) return kGroupCaptionInset;
  return 0;
}

void FitCaptions(MainWindowControls& controls, const CaptionWidth& width) {
  // The status bar's panes show the clock, the state and the target, or a
  // glyph with its caption as a hint: no caption of theirs is laid out.
  const SkipControl status_panes = [&controls](const Control& control) {
    return control.Parent() == &controls.status_bar;
  };
  const int growth = FitChildren(controls.window, width, status_panes);
  if (growth == 0) return;
  Bounds window = controls.window.GetBounds();
  window.width += growth;
  controls.window.Place(window);
}

}  // namespace kestrune

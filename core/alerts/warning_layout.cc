#include "core/alerts/warning_layout.h"

#include <algorithm>

namespace kestrune {
namespace {

// The window as it has always been.
constexpr int kClientWidth = 418;
constexpr int kClientHeight = 115;
constexpr LayoutRect kCancel = {161, 77, 99, 30};
constexpr int kMargin = 10;
// Between the seconds text (12..28) and the bar (from 40).
constexpr LayoutRect kBlockingLine = {10, 27, 400, 13};

constexpr int kButtonGap = 8;
// Room on both sides of the caption, as Cancel's caption has it.
constexpr int kCaptionPadding = 12;

}  // namespace

WarningLayout LayOutWarningWindow(int postpone_text_width) {
  const int postpone_width = std::max(kCancel.width, postpone_text_width + 2 * kCaptionPadding);
  const int pair_width = postpone_width + kButtonGap + kCancel.width;
  const int client_width = std::max(kClientWidth, pair_width + 2 * kMargin);
  const int left = (client_width - pair_width) / 2;
  // A wider window keeps the text and the bar centred too.
  const int shift = (client_width - kClientWidth) / 2;
  return WarningLayout{
      client_width,
      kClientHeight,
      {left, kCancel.top, postpone_width, kCancel.height},
      {left + postpone_width + kButtonGap, kCancel.top, kCancel.width, kCancel.height},
      {kBlockingLine.left + shift, kBlockingLine.top, kBlockingLine.width, kBlockingLine.height},
  };
}

}  // namespace kestrune

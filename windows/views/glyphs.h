#pragma once

#include <windows.h>

#include <optional>

namespace kestrune {

// The button glyphs, the same shapes the Linux program paints.
enum class Glyph { kStart, kStop, kAtOnce, kCloseScreen, kUpdate, kCancel };

// Draws the glyph into the square `box` over a background of `background`,
// greyed when disabled; with `one_ink` (a high-contrast theme) in that colour
// alone, its inner marks in the background's. Drawn four times larger and
// scaled down with averaging: GDI has no anti-aliasing of its own.
void DrawGlyph(HDC dc, Glyph glyph, const RECT& box, COLORREF background, bool disabled,
               std::optional<COLORREF> one_ink = std::nullopt);

}  // namespace kestrune

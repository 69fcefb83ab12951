#pragma once

#include <QIcon>

namespace kestrune {

// The program's icon (window, tray, and the installed PNG files, which are
// renderings of it) and the button glyphs.
enum class Glyph {
  kApplication,
  kStart,
  kStop,
  kAtOnce,
  kCloseScreen,
  kUpdate,
  kCancel,
  kHelp,
  kHome
};

// A glyph drawn at whatever size it is shown, greyed when disabled. Painted
// rather than read from image files: the desktop's icon theme lookup probes
// thousands of file names, and reading an image makes Qt load its image
// plugins; either cost more than the rest of start-up.
QIcon GlyphIcon(Glyph glyph);

}  // namespace kestrune

#pragma once

#include <QFont>
#include <QString>

namespace kestrune {

// A font of the interface: `family` at `pixels` pixels, followed by the
// faces that stand in for Arial on Linux desktops (metric-compatible), and
// by CJK faces for the Chinese captions. The compact TrueType faces come
// first: left to itself fontconfig picks Noto Sans CJK, a 19 MB collection of
// which drawing the captions keeps some 3 MB resident against well under 1 MB
// for Droid Sans Fallback. Noto Sans CJK SC, when it is the one installed, is
// named so that the captions take their Simplified Chinese forms. Without any
// of these faces Qt still falls back to whatever CJK face fontconfig knows.
QFont InterfaceFont(const QString& family, int pixels, bool bold = false);

}  // namespace kestrune

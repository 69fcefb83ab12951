/*
 * Puts the requested face first in the family list, so the fallbacks serve only where that face is
 * missing or lacks a character.
 */
#include "linux/views/fonts.h"

#include <QStringList>

namespace kestrune {

QFont InterfaceFont(const QString& family, int pixels, bool bold) {
  QStringList families{family};
  for (const char* fallback : {"Arial", "Liberation Sans", "Arimo", "Droid Sans Fallback",
                               "WenQuanYi Micro Hei", "Noto Sans CJK SC"}) {
    // Asking for "arial" adds no second Arial, as the comparison ignores case.
    if (!families.contains(fallback, Qt::CaseInsensitive)) families << fallback;
  }
  QFont font(family);
  font.setFamilies(families);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace kestrune

#pragma once

#include "core/base/locale_formats.h"

namespace kestrune {

// The two locales every test pins, so that results do not depend on the
// machine's regional settings: a 24-hour one with the year first, and a
// 12-hour one with the month first.
inline FixedLocaleFormats ChineseStyleFormats() {
  return FixedLocaleFormats("yyyy/M/d", "H:mm:ss", "上午", "下午", ",");
}

inline FixedLocaleFormats UsStyleFormats() {
  return FixedLocaleFormats("M/d/yyyy", "h:mm:ss tt", "AM", "PM", ",");
}

}  // namespace kestrune

#pragma once

#include <windows.h>

#include <string>

namespace kestrune {

// The fonts of the program's windows at one DPI. Arial where it can show the
// Chinese captions; otherwise the first Chinese face the system has. The face
// is chosen by the first UiFonts made and kept for the rest of the run.
class UiFonts {
 public:
  explicit UiFonts(int dpi);
  ~UiFonts();
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

  int dpi() const { return dpi_; }
  int Scale(int pixels_at_96_dpi) const { return MulDiv(pixels_at_96_dpi, dpi_, 96); }

  HFONT normal() const { return normal_; }    // 11 px: the windows' own font
  HFONT picker() const { return picker_; }    // 12 px: pickers and the minutes editor
  HFONT info() const { return info_; }        // 15 px bold: the countdown line
  HFONT seconds() const { return seconds_; }  // 12 px bold: the warning's count
  const std::wstring& face() const { return face_; }

 private:
  HFONT MakeNormal();
  HFONT Make(int pixels, int weight) const;

  int dpi_;
  std::wstring face_;
  HFONT normal_;
  HFONT picker_;
  HFONT info_;
  HFONT seconds_;
};

// The width of `text` drawn in `font`, in pixels of the DPI the font was made for.
int TextWidth(HFONT font, const std::string& text);

}  // namespace kestrune

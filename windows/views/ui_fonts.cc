/*
 * Chooses a typeface that can show the program's Chinese captions, makes the four fonts of a
 * window from it and measures text in them. UiFonts settles the face first and then creates each
 * font at its DPI; it owns the handles, so they must not be used after it is gone.
 */
#include "windows/views/ui_fonts.h"

#include <vector>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

HFONT CreateFace(const std::wstring& face, int pixels, int weight) {
  LOGFONTW font = {};
  font.lfHeight = -pixels;  // character height, not cell height
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(font.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

bool ShowsAll(const std::wstring& face, const std::wstring& sample) {
  const HDC dc = GetDC(nullptr);
  const HFONT font = CreateFace(face, 16, FW_NORMAL);
  // The old font is kept so that it can be selected again below; a font still in a context must
  // not be deleted.
  const HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(sample.size());
  const DWORD found = GetGlyphIndicesW(dc, sample.c_str(), static_cast<int>(sample.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  if (found == GDI_ERROR) return false;
  for (WORD glyph : glyphs) {
    // The mark that GGI_MARK_NONEXISTING_GLYPHS asks for where the font has no glyph.
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

}  // namespace

std::wstring FaceShowing(const std::wstring& sample) {
  static const wchar_t* const kFaces[] = {L"Arial", L"Microsoft YaHei", L"SimSun", L"NSimSun",
                                          L"宋体"};
  for (const wchar_t* face : kFaces) {
    if (ShowsAll(face, sample)) return face;
  }
  // With no full match the captions may lack characters, but there is still a face to use.
  return L"Arial";
}

int TextWidth(HFONT font, const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old_font = SelectObject(dc, font);
  SIZE size = {0, 0};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old_font);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

UiFonts::UiFonts(int dpi)
    : dpi_(dpi),
      face_(FaceShowing(L"定时关机取消")),
      normal_(Make(11, FW_NORMAL)),
      picker_(Make(12, FW_NORMAL)),
      info_(Make(15, FW_BOLD)),
      seconds_(Make(12, FW_BOLD)) {}

UiFonts::~UiFonts() {
  for (HFONT font : {normal_, picker_, info_, seconds_}) DeleteObject(font);
}

// Reads face_ and dpi_, so both must be declared, and thus initialised, before the fonts. At 120
// DPI, 11 pixels become 13.75, rounded to 14.
HFONT UiFonts::Make(int pixels, int weight) const {
  return CreateFace(face_, Scale(pixels), weight);
}

}  // namespace kestrune

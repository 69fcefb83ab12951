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

constexpr wchar_t kSample[] = L"定时关机取消";
constexpr int kNormalPixels = 11;

bool ShowsAll(HFONT font, const std::wstring& sample) {
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(sample.size());
  const DWORD found = GetGlyphIndicesW(dc, sample.c_str(), static_cast<int>(sample.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  if (found == GDI_ERROR) return false;
  for (WORD glyph : glyphs) {
    if (glyph == 0xFFFF) return false;
  }
  return true;
}

const wchar_t* const kFaces[] = {L"Arial", L"Microsoft YaHei", L"SimSun", L"NSimSun", L"宋体"};

}  // namespace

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
      normal_(MakeNormal()),
      picker_(Make(12, FW_NORMAL)),
      info_(Make(15, FW_BOLD)),
      seconds_(Make(12, FW_BOLD)) {}

UiFonts::~UiFonts() {
  for (HFONT font : {normal_, picker_, info_, seconds_}) DeleteObject(font);
}

// The face is chosen once per run, and with the normal font itself: a probe
// font of another size would be a font the system makes and caches only to be
// asked about its glyphs (with a Chinese face, one of the costlier things a
// start does).
HFONT UiFonts::MakeNormal() {
  static std::wstring chosen;
  if (!chosen.empty()) {
    face_ = chosen;
    return Make(kNormalPixels, FW_NORMAL);
  }
  for (const wchar_t* face : kFaces) {
    face_ = face;
    const HFONT font = Make(kNormalPixels, FW_NORMAL);
    if (ShowsAll(font, kSample)) {
      chosen = face_;
      return font;
    }
    DeleteObject(font);
  }
  face_ = chosen = kFaces[0];
  return Make(kNormalPixels, FW_NORMAL);
}

// Reads face_ and dpi_, so both must be declared, and thus initialised, before the fonts. At 120
// DPI, 11 pixels become 13.75, rounded to 14.
HFONT UiFonts::Make(int pixels, int weight) const {
  return CreateFace(face_, Scale(pixels), weight);
}

}  // namespace kestrune

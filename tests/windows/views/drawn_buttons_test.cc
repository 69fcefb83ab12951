// The drawn buttons' colours: the design's, or in a high-contrast theme the
// system's, read again when the system's colours change.

#include "windows/views/drawn_buttons.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kestrune {
namespace {

// The button, the bitmap and the pixel indexing share this size. The tests sample the face at
// (kWidth - 6, 6), so (114, 6), near the top right corner, where they expect neither glyph nor
// caption.
constexpr int kWidth = 120;
constexpr int kHeight = 32;
constexpr COLORREF kDesignFace = RGB(230, 230, 221);

// Holds one drawing row by row from the top, kWidth pixels to a row: At(114, 6) reads index 6 *
// 120 + 114 = 834. Coordinates are not range-checked.
struct Drawing {
  std::vector<std::uint32_t> pixels;
  COLORREF At(int x, int y) const {
    const std::uint32_t p = pixels[y * kWidth + x];
    // The bitmap keeps red in bits 16 to 23 and blue in the lowest byte, the reverse of COLORREF,
    // so the channels are taken apart and repacked: 0x00E6E6DD becomes RGB(230, 230, 221).
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Any pixel away from grey: a colour the system's grey scheme lacks.
  bool HasTint() const {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF c = At(x, y);
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        // The margin of 12 lets the design's face pass as grey, since its channels differ by at
        // most 230 - 221 = 9. Only a stronger colour, such as a glyph's, counts as tint.
        if (std::abs(r - g) > 12 || std::abs(g - b) > 12 || std::abs(r - b) > 12) return true;
      }
    }
    return false;
  }
};

// With KESTRUNE_SCREENSHOT_DIR set (scripts/windows/test.sh sets it), the
// drawing goes to <dir>\<name>.bmp, for a look by eye.
void SaveDrawing(const Drawing& drawing, const wchar_t* name) {
  const wchar_t* dir = _wgetenv(L"KESTRUNE_SCREENSHOT_DIR");
  // Unset and empty both mean that nothing is saved.
  if (!dir || !*dir) return;
  const DWORD size = kWidth * kHeight * 4;
  // The negative height marks the rows as top-down, the order the pixels are held in. At four
  // bytes a pixel no row needs padding, so the size is 120 * 32 * 4 = 15360 bytes.
  const BITMAPINFOHEADER info = {sizeof info, kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof file + sizeof info + size), 0, 0,
                                 sizeof file + sizeof info};
  const std::wstring path = std::wstring(dir) + L"\\" + name + L".bmp";
  if (FILE* out = _wfopen(path.c_str(), L"wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    std::fwrite(drawing.pixels.data(), size, 1, out);
    std::fclose(out);
  }
}

bool Grey(COLORREF c) {
  return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
}

// Neither window is ever shown: the tests call the drawing code directly with a hand-made draw
// request, so no paint message has to arrive.
class DrawnButtonsTest : public ::testing::Test {
 protected:
  DrawnButtonsTest() {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    button_ = CreateWindowExW(0, L"BUTTON", L"开始", WS_CHILD | BS_OWNERDRAW, 0, 0, kWidth, kHeight,
                              parent_, nullptr, nullptr, nullptr);
  }
  // Destroying the parent destroys its child button too.
  ~DrawnButtonsTest() override { DestroyWindow(parent_); }

  Drawing Draw(const DrawnButtons& buttons) {
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    // The item state of 0 asks for the plain look: not pressed, focused or disabled.
    DRAWITEMSTRUCT item = {
        ODT_BUTTON, 0, 0, ODA_DRAWENTIRE, 0, button_, dc, {0, 0, kWidth, kHeight}, 0};
    EXPECT_TRUE(buttons.Draw(item));
    // GDI may batch its calls, so they must be flushed before the bitmap's memory is read
    // directly.
    GdiFlush();
    Drawing drawing;
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // The bits belong to the bitmap, so they are copied out before it is deleted.
    drawing.pixels.assign(first, first + kWidth * kHeight);
    // A bitmap still selected into a device context can't be deleted, hence the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return drawing;
  }

  HWND parent_ = nullptr;
  HWND button_ = nullptr;
};

TEST_F(DrawnButtonsTest, AHighContrastThemeGivesTheButtonTheSystemsColours) {
  // The prefix's scheme is grey, so any tint is the design's own colour.
  ASSERT_TRUE(Grey(GetSysColor(COLOR_BTNFACE)) && Grey(GetSysColor(COLOR_BTNTEXT)));
  bool high_contrast = false;
  // Captured by reference, so the test can flip the answer later without building the buttons
  // anew.
  DrawnButtons buttons([&] { return high_contrast; });
  buttons.Add(button_, {kDesignFace, Glyph::kStart});

  const Drawing design = Draw(buttons);
  EXPECT_EQ(design.At(kWidth - 6, 6), kDesignFace);
  EXPECT_TRUE(design.HasTint()) << "the green start glyph";

  high_contrast = true;
  EXPECT_EQ(Draw(buttons).At(kWidth - 6, 6), kDesignFace) << "until the colours change";
  buttons.ReadSystemColours();
  EXPECT_TRUE(buttons.high_contrast());
  const Drawing contrast = Draw(buttons);
  EXPECT_EQ(contrast.At(kWidth - 6, 6), GetSysColor(COLOR_BTNFACE));
  EXPECT_FALSE(contrast.HasTint()) << "the glyph in the theme's text colour";

  high_contrast = false;
  buttons.ReadSystemColours();
  EXPECT_EQ(Draw(buttons).At(kWidth - 6, 6), kDesignFace) << "and back";
}

// A dark high-contrast scheme as the user picks it: black faces, yellow text.
TEST_F(DrawnButtonsTest, InADarkHighContrastSchemeFaceAndGlyphAreTheSchemes) {
  const int elements[] = {COLOR_BTNFACE, COLOR_BTNTEXT};
  const COLORREF saved[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)};
  const COLORREF scheme[] = {RGB(0, 0, 0), RGB(255, 255, 0)};
  // These colours are system-wide. They are set before the buttons are built, because this test
  // never calls ReadSystemColours.
  ASSERT_TRUE(SetSysColors(2, elements, scheme));
  DrawnButtons buttons([] { return true; });
  buttons.Add(button_, {kDesignFace, Glyph::kCancel});
  const Drawing drawing = Draw(buttons);
  SaveDrawing(drawing, L"button-high-contrast");
  // The pixels are already copied, so the saved colours go back before any of them is checked.
  SetSysColors(2, elements, saved);

  EXPECT_EQ(drawing.At(kWidth - 6, 6), RGB(0, 0, 0));
  int yellow = 0, red = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF c = drawing.At(x, y);
      // Each comparison adds 0 or 1. Only exact yellow counts, so blended edge pixels are left
      // out; yellow's green of 255 also keeps it out of the red count below.
      yellow += c == RGB(255, 255, 0);
      red += GetRValue(c) > 150 && GetGValue(c) < 100;
    }
  }
  EXPECT_GT(yellow, 20) << "the glyph and caption in the scheme's text colour";
  EXPECT_EQ(red, 0) << "not the glyph's own red";
}

TEST_F(DrawnButtonsTest, AButtonWithoutAFaceOfItsOwnTakesTheSystemsAtEachDrawing) {
  DrawnButtons buttons([] { return false; });
  buttons.Add(button_, {std::nullopt, Glyph::kUpdate});
  EXPECT_EQ(Draw(buttons).At(kWidth - 6, 6), GetSysColor(COLOR_BTNFACE));
}

// The system's own switch, where the system keeps it: Wine stores no
// high-contrast state, so there the seam above is what is tested.
TEST(SystemHighContrastTest, ReadsTheSystemsSwitch) {
  HIGHCONTRASTW on = {sizeof on, HCF_HIGHCONTRASTON, nullptr};
  // Setting the switch may succeed without being kept, so it is read back as well. The last
  // argument of 0 neither saves the change to the user's profile nor broadcasts it.
  if (!SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof on, &on, 0) || !SystemHighContrast()) {
    GTEST_SKIP() << "this system does not keep the high-contrast switch";
  }
  HIGHCONTRASTW off = {sizeof off, 0, nullptr};
  SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof off, &off, 0);
  EXPECT_FALSE(SystemHighContrast());
}

}  // namespace
}  // namespace kestrune

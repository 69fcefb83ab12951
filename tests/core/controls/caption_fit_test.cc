#include "core/controls/caption_fit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/base/user_texts.h"
#include "tests/support/pinned_locales.h"

namespace kestrune {
namespace {

// A font where a Chinese character is 12 pixels and anything else 7.
int SimpleFontWidth(const Control&, const std::string& caption) {
  int width = 0;
  for (std::size_t i = 0; i < caption.size();) {
    const auto lead = static_cast<unsigned char>(caption[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += length >= 3 ? 12 : 7;
    i += length;
  }
  return width;
}

std::vector<Control*> AllControls(Control& root) {
  std::vector<Control*> all{&root};
  for (Control* child : root.Children()) {
    for (Control* c : AllControls(*child)) all.push_back(c);
  }
  return all;
}

std::map<std::string, Bounds> Layout(MainWindowControls& w) {
  std::map<std::string, Bounds> layout;
  for (Control* c : AllControls(w.window)) layout[c->Name()] = c->GetBounds();
  return layout;
}

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

bool SameBounds(const Bounds& a, const Bounds& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(CaptionFitTest, TheChineseLayoutStaysAsDesigned) {
  const FixedLocaleFormats formats = ChineseStyleFormats();
  MainWindowControls design(formats, UserTexts(Language::kSimplifiedChinese));
  const std::map<std::string, Bounds> before = Layout(design);
  for (Language language : {Language::kSimplifiedChinese, Language::kTraditionalChinese}) {
    MainWindowControls w(formats, UserTexts(language));
    FitCaptions(w, SimpleFontWidth);
    for (const auto& [name, bounds] : Layout(w)) {
      EXPECT_TRUE(SameBounds(bounds, before.at(name))) << name << " in " << LanguageTag(language);
    }
  }
}

// English is wider: every caption fits, controls that sat apart still do,
// the window grows only in width, and the status bar still spans it.
TEST(CaptionFitTest, LongerCaptionsWidenWholeColumnsAndTheWindow) {
  const FixedLocaleFormats formats = ChineseStyleFormats();
  MainWindowControls design(formats, UserTexts(Language::kSimplifiedChinese));
  const std::map<std::string, Bounds> before = Layout(design);
  MainWindowControls w(formats, UserTexts(Language::kEnglish));
  // Wider than any English caption of the catalogue, so the test does not
  // hang on today's wording.
  w.shut_down_button.SetCaption("A much longer caption than any");
  FitCaptions(w, SimpleFontWidth);

  const std::vector<Control*> all = AllControls(w.window);
  for (Control* c : all) {
    // The status bar's panes show the clock and the state, or a glyph.
    if (c == &w.window || c->Caption().empty() || c->Parent() == &w.status_bar) continue;
    EXPECT_LE(SimpleFontWidth(*c, c->Caption()) + CaptionChrome(*c), c->GetBounds().width + 4)
        << c->Name() << " clips \"" << c->Caption() << "\"";
  }
  for (Control* parent : all) {
    const std::vector<Control*>& children = parent->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Bounds& b = children[i]->GetBounds();
      EXPECT_LE(b.left + b.width, parent->GetBounds().width) << children[i]->Name();
      for (std::size_t j = i + 1; j < children.size(); ++j) {
        const bool apart = !Overlap(before.at(children[i]->Name()), before.at(children[j]->Name()));
        if (apart) {
          EXPECT_FALSE(Overlap(b, children[j]->GetBounds()))
              << children[i]->Name() << " runs into " << children[j]->Name();
        }
      }
    }
  }
  // The radio buttons keep their grid: one column's buttons start together.
  EXPECT_EQ(w.shut_down_button.GetBounds().left, w.forced_shut_down_button.GetBounds().left);
  EXPECT_EQ(w.log_off_button.GetBounds().left, w.suspend_button.GetBounds().left);
  EXPECT_EQ(w.restart_button.GetBounds().left, w.hibernate_button.GetBounds().left);

  const Bounds window = w.window.GetBounds();
  EXPECT_GT(window.width, MainWindowControls::kClientWidth);
  EXPECT_EQ(window.height, MainWindowControls::kClientHeight);
  EXPECT_EQ(w.status_bar.GetBounds().width, window.width);
  const Bounds target = w.target_pane.GetBounds();
  EXPECT_GE(target.left + target.width, window.width - 2) << "the last pane still ends the bar";
}

}  // namespace
}  // namespace kestrune

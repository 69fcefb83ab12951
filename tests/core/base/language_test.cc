/*
 * Checks how the program settles on a display language and how its texts take their arguments. A
 * language tag maps to one of three languages, and a stored setting is weighed against the
 * system's ordered list of preferred tags. The texts of each language are then filled with marker
 * characters to compare their numbered places, and the filling itself is checked on small
 * examples.
 */
#include "core/base/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/text_catalogue.h"
#include "core/base/user_texts.h"

namespace kestrune {
namespace {

// A script subtag outweighs the region: "zh-Hans-HK" is simplified although "zh-HK" is
// traditional. Case, the choice of "-" or "_" and an encoding suffix do not matter, but the first
// subtag must match whole, so "zhx" falls back to English.
TEST(LanguageTest, TagsPickTheirLanguage) {
  const struct {
    const char* tag;
    Language language;
  } rows[] = {
      {"zh-CN", Language::kSimplifiedChinese},
      {"zh_CN.UTF-8", Language::kSimplifiedChinese},
      {"zh", Language::kSimplifiedChinese},
      {"zh-SG", Language::kSimplifiedChinese},
      {"zh-Hans", Language::kSimplifiedChinese},
      {"zh-Hans-HK", Language::kSimplifiedChinese},
      {"zh-TW", Language::kTraditionalChinese},
      {"zh_TW.Big5", Language::kTraditionalChinese},
      {"zh-HK", Language::kTraditionalChinese},
      {"zh-MO", Language::kTraditionalChinese},
      {"zh-Hant", Language::kTraditionalChinese},
      {"ZH-hant-CN", Language::kTraditionalChinese},
      {"en-US", Language::kEnglish},
      {"fr-FR", Language::kEnglish},
      {"C", Language::kEnglish},
      {"", Language::kEnglish},
      {"zhx", Language::kEnglish},
  };
  for (const auto& row : rows) EXPECT_EQ(LanguageForTag(row.tag), row.language) << row.tag;
}

// Only an empty setting or "auto", in any case, consults the list, where the first tag with texts
// of its own wins: "en-GB" is picked before the later "zh-CN". Any other stored value is read as a
// tag, so "klingon" gives English even on a Chinese system.
TEST(LanguageTest, StoredChoiceWinsOverTheSystemsList) {
  const struct {
    const char* stored;
    std::vector<std::string> preferred;
    Language language;
  } rows[] = {
      {"auto", {"zh-CN"}, Language::kSimplifiedChinese},
      {"", {"zh-TW", "en-US"}, Language::kTraditionalChinese},
      {"AUTO", {"de-DE", "zh-HK"}, Language::kTraditionalChinese},  // German has no texts
      {"auto", {"de-DE", "en-GB", "zh-CN"}, Language::kEnglish},
      {"auto", {"ja-JP"}, Language::kEnglish},
      {"auto", {}, Language::kEnglish},
      {"en", {"zh-CN"}, Language::kEnglish},
      {"zh_TW", {"en-US"}, Language::kTraditionalChinese},
      {"zh-Hans", {"zh-TW"}, Language::kSimplifiedChinese},
      {"klingon", {"zh-CN"}, Language::kEnglish},
  };
  for (const auto& row : rows) {
    // The check for an empty list is needed because calling front() on an empty vector is
    // undefined.
    EXPECT_EQ(ChooseLanguage(row.stored, row.preferred), row.language)
        << row.stored << " / " << (row.preferred.empty() ? "" : row.preferred.front());
  }
}

// A translation that drops or adds a "%N" shows a wrong number or loses one.
TEST(UserTextsTest, EveryLanguageFillsTheSamePlaces) {
  const Language languages[] = {Language::kSimplifiedChinese, Language::kTraditionalChinese,
                                Language::kEnglish};
  for (std::size_t i = 0; i < kTextCount; ++i) {
    const auto id = static_cast<Text>(i);
    // Each argument is a control character that ordinary text does not contain, so finding it in
    // the result proves that its place exists. Only presence is compared, which leaves
    // translations free to reorder the arguments.
    const std::string reference = FillIn(UserTexts()[id], {"\x01", "\x02", "\x03", "\x04"});
    for (Language language : languages) {
      const std::string filled = FillIn(UserTexts(language)[id], {"\x01", "\x02", "\x03", "\x04"});
      for (char marker : {'\x01', '\x02', '\x03', '\x04'}) {
        EXPECT_EQ(filled.find(marker) != std::string::npos,
                  reference.find(marker) != std::string::npos)
            << "text " << i << " in " << LanguageTag(language);
      }
      // FillIn leaves a place without an argument as it stands, so a stray "%5" would show up
      // here. It also means that no text in the catalogue may contain a literal percent sign.
      EXPECT_EQ(filled.find('%'), std::string::npos) << "text " << i;
    }
  }
}

// Places are numbered from 1 and may come in any order. A percent sign without a number after it
// stays as written.
TEST(UserTextsTest, FillInPutsEachArgumentInItsPlace) {
  EXPECT_EQ(FillIn("%2 at %1", {"23:30", "Shut down"}), "Shut down at 23:30");
  EXPECT_EQ(FillIn("100%", {"x"}), "100%");
  EXPECT_EQ(FillIn("%3", {"a"}), "%3") << "no argument for it";
}

}  // namespace
}  // namespace kestrune

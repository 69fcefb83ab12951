/*
 * Maps a language to its array of texts once, at construction, so that a lookup is a plain index,
 * and fills numbered placeholders into a text.
 */
#include "core/base/user_texts.h"

#include "core/base/text_catalogue.h"

namespace kestrune {
namespace {

const char* const* CatalogueOf(Language language) {
  switch (language) {
    case Language::kSimplifiedChinese:
      return kSimplifiedChineseTexts.data();
    case Language::kTraditionalChinese:
      return kTraditionalChineseTexts.data();
    case Language::kEnglish:
      // English shares the fallback below with values outside the enum.
      break;
  }
  return kEnglishTexts.data();
}

}  // namespace

UserTexts::UserTexts(Language language) : language_(language), catalogue_(CatalogueOf(language)) {}

const char* UserTexts::operator[](Text id) const {
  const auto index = static_cast<std::size_t>(id);
  // An id out of range yields an empty text; a negative one wraps to a huge index and fails the
  // same test.
  return index < kTextCount ? catalogue_[index] : "";
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments) {
  std::string filled;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Characters below '0' wrap to huge numbers and fail the range test. Only one digit is read:
    // "%12" is argument 1 followed by "2".
    const std::size_t number =
        i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
    if (text[i] == '%' && number >= 1 && number <= arguments.size()) {
      filled += *(arguments.begin() + (number - 1));
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}

}  // namespace kestrune

#pragma once

#include <array>
#include <cstddef>

#include "core/base/user_texts.h"

namespace kestrune {

struct CatalogueEntry {
  Text id;
  const char* text;
};

// A catalogue lists every text once, in the order of Text, none empty: a
// missing, doubled or misplaced entry stops the build.
template <std::size_t N>
constexpr bool IsCompleteCatalogue(const CatalogueEntry (&entries)[N]) {
  if (N != kTextCount) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(entries[i].id) != i) return false;
    if (entries[i].text == nullptr || entries[i].text[0] == '\0') return false;
  }
  return true;
}

template <std::size_t N>
constexpr std::array<const char*, kTextCount> CatalogueTexts(const CatalogueEntry (&entries)[N]) {
  std::array<const char*, kTextCount> texts{};
  for (std::size_t i = 0; i < N && i < kTextCount; ++i) texts[i] = entries[i].text;
  return texts;
}

extern const std::array<const char*, kTextCount> kSimplifiedChineseTexts;
extern const std::array<const char*, kTextCount> kTraditionalChineseTexts;
extern const std::array<const char*, kTextCount> kEnglishTexts;

}  // namespace kestrune

/*
 * Picks the language of the program's texts from a stored choice or the user's preferred
 * languages. Tags are first broken into lower-case parts, and the decisions look only at those
 * parts, so case and separator do not matter.
 */
#include "core/base/language.h"

#include <string>
#include <vector>

namespace kestrune {
namespace {

// The tag's parts in lower case, split at '-' and '_'; an encoding or
// modifier ("zh_CN.UTF-8", "sr@latin") is dropped first.
std::vector<std::string> TagParts(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  // Starts with one empty part, so front() is valid even for an empty tag.
  std::vector<std::string> parts(1);
  for (char c : tag) {
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else {
      parts.back() += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return parts;
}

bool IsChinese(const std::vector<std::string>& parts) {
  return parts.front() == "zh";
}

bool IsEnglish(const std::vector<std::string>& parts) {
  return parts.front() == "en";
}

bool IsTraditionalChinese(const std::vector<std::string>& parts) {
  bool traditional = false;
  // Part 0 is the language itself. The loop does not stop at a traditional region, because a later
  // "hans" still overrides it.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // A script names the form outright and outranks the region: zh-Hans-HK
    // is Simplified.
    if (part == "hans") return false;
    if (part == "hant" || part == "tw" || part == "hk" || part == "mo") traditional = true;
  }
  return traditional;
}

}  // namespace

Language LanguageForTag(std::string_view tag) {
  const std::vector<std::string> parts = TagParts(tag);
  if (!IsChinese(parts)) return Language::kEnglish;
  return IsTraditionalChinese(parts) ? Language::kTraditionalChinese : Language::kSimplifiedChinese;
}

Language ChooseLanguage(std::string_view stored_choice,
                        std::span<const std::string> preferred_languages) {
  const std::vector<std::string> stored = TagParts(stored_choice);
  // Any other stored tag is final: "fr" gives English without a look at the preferred languages.
  if (!stored.front().empty() && stored.front() != "auto") return LanguageForTag(stored_choice);
  for (const std::string& tag : preferred_languages) {
    const std::vector<std::string> parts = TagParts(tag);
    // Without this test the first French tag would end the search as English; with it, fr, zh-TW,
    // en gives Traditional Chinese.
    if (IsChinese(parts) || IsEnglish(parts)) return LanguageForTag(tag);
  }
  return Language::kEnglish;
}

const char* LanguageTag(Language language) {
  switch (language) {
    case Language::kSimplifiedChinese:
      return "zh_CN";
    case Language::kTraditionalChinese:
      return "zh_TW";
    case Language::kEnglish:
      break;
  }
  return "en";
}

}  // namespace kestrune

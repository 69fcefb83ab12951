#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrune {

// The languages the program's texts come in.
enum class Language { kSimplifiedChinese, kTraditionalChinese, kEnglish };

// The language for one tag as the system or a user writes it ("zh_TW",
// "zh-Hant-HK", "en-US", "zh_CN.UTF-8"): Traditional Chinese for the script
// Hant and for Taiwan, Hong Kong and Macao, Simplified for any other Chinese,
// English for anything else.
Language LanguageForTag(std::string_view tag);

// The stored choice wins unless it is "auto" or empty; otherwise the first of
// the user's preferred languages (most preferred first) that the program has
// texts for: a Chinese one picks by the rule above, an English one picks
// English, others are passed over. English when none is left.
Language ChooseLanguage(std::string_view stored_choice,
                        std::span<const std::string> preferred_languages);

// The tag Qt and the message catalogues use for a language: "zh_CN", "zh_TW", "en".
const char* LanguageTag(Language language);

}  // namespace kestrune

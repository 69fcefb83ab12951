/*
 * Replaces each version tag in a text, ignoring letter case, in one pass from left to right.
 */
#include "core/program/version.h"

#include <cctype>

namespace kestrune {
namespace {

bool TagAt(const std::string& text, std::size_t pos) {
  const std::string tag = kVersionTag;
  // A tag cut short by the end of the text is no match, and the loop below stays in range.
  if (pos + tag.size() > text.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    const auto a = static_cast<unsigned char>(text[pos + i]);
    const auto b = static_cast<unsigned char>(tag[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

}  // namespace

std::string ReplaceVersion(const std::string& text, const std::string& version) noexcept {
  try {
    const std::size_t tag_length = std::string(kVersionTag).size();
    std::string result;
    std::size_t pos = 0;
    while (pos < text.size()) {
      if (TagAt(text, pos)) {
        // The inserted version is not scanned again, so the loop ends whatever it contains.
        result += version;
        pos += tag_length;
      } else {
        result += text[pos++];
      }
    }
    return result;
  } catch (...) {
    return text;
  }
}

}  // namespace kestrune

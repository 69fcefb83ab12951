#include "core/alerts/blocking_line.h"

namespace kestrune {
namespace {

constexpr std::size_t kShownEntries = 3;
// In characters; three entries of this length still fit the warning window's
// line width at its font only roughly, but one runaway reason cannot take it all.
constexpr std::size_t kLongestEntry = 40;

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Control characters (line breaks, tabs) as blanks; blanks at the ends dropped.
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// At most kLongestEntry UTF-8 characters, "..." marking a cut.
std::string Shortened(const std::string& text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    if (characters == kLongestEntry) return text.substr(0, i) + "...";
    ++characters;
  }
  return text;
}

std::string Entry(const Blocker& blocker) {
  const std::string who = OneLine(blocker.who);
  const std::string why = OneLine(blocker.why);
  if (who.empty() || why.empty()) return Shortened(who + why);
  return Shortened(who + ": " + why);
}

}  // namespace

BlockerScope BlockerScopeOf(ActionKind action) {
  const ActionEntry* entry = FindAction(action);
  return entry ? entry->blockers : BlockerScope::kNone;
}

bool OverridesBlockers(ActionKind action) {
  const ActionEntry* entry = FindAction(action);
  return entry && entry->overrides_blockers;
}

std::string BlockingLine(std::span<const Blocker> blockers, bool overridden,
                         const UserTexts& texts) {
  std::vector<std::string> entries;
  for (const Blocker& blocker : blockers) {
    std::string entry = Entry(blocker);
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  if (entries.empty()) return {};

  std::string line;
  for (std::size_t i = 0; i < entries.size() && i < kShownEntries; ++i) {
    if (i > 0) line += "; ";
    line += entries[i];
  }
  if (entries.size() > kShownEntries) {
    line += " +" + std::to_string(entries.size() - kShownEntries);
  }
  if (overridden) line += std::string(" ") + texts[Text::kBlockersOverridden];
  return line;
}

}  // namespace kestrune

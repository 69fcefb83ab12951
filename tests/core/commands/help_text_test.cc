/*
 * Holds the help output to the README, so that neither can change alone. The helper reads
 * README.md below KESTRUNE_SOURCE_DIR and cuts out the fenced block, and the test compares that
 * block with HelpText() byte for byte.
 */
#include "core/commands/help_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kestrune {
namespace {

// The block under "## From the command line" of the README; empty when the
// README lacks it.
std::string DocumentedHelp(bool& found_a_file) {
  for (const char* name : {"/README.md"}) {
    std::ifstream in(std::string(KESTRUNE_SOURCE_DIR) + name);
    if (!in) continue;
    found_a_file = true;
    std::stringstream text;
    text << in.rdbuf();
    const std::string document = text.str();
    const std::size_t section = document.find("## From the command line\n");
    if (section == std::string::npos) continue;
    const std::size_t open = document.find("```\n", section);
    // Skipping the four bytes of the opening fence keeps this search from finding it again; the
    // block keeps its last newline.
    const std::size_t close = document.find("```\n", open + 4);
    if (open == std::string::npos || close == std::string::npos) return "";
    return document.substr(open + 4, close - open - 4);
  }
  return "";
}

TEST(HelpTextTest, HelpPrintsWhatTheReadmeShows) {
  bool found_a_file = false;
  const std::string documented = DocumentedHelp(found_a_file);
  if (!found_a_file) GTEST_SKIP() << "the sources are not reachable from here";
  EXPECT_EQ(HelpText(), documented);
}

}  // namespace
}  // namespace kestrune

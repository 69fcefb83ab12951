/*
 * Runs ReplaceVersion over a table of caption texts and compares the whole returned string with
 * the expected one. A row gives the text, the version to insert and the result, and its name
 * becomes the test's suffix. The rows cover tags in either letter case, repeated and touching
 * tags, and dollar signs that form no complete tag.
 */
#include "core/program/version.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrune {
namespace {

struct VersionCase {
  const char* name;
  const char* text;
  const char* version;
  const char* expected;
};

class ReplaceVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ReplaceVersionTest, ReplacesEveryTagOnce) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(ReplaceVersion(c.text, c.version), c.expected);
}

// Matching goes left to right and uses up what it matches: in "$V$V$" the first three characters
// become "$", the remaining "V$" is no tag, and the result is "$V$".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceVersionTest,
    ::testing::Values(VersionCase{"DesignCaption", "NivoKestrune V$V$(定时关机)", "3.2",
                                  "NivoKestrune V3.2(定时关机)"},
                      VersionCase{"TagTwice", "V$V$ and V$V$", "3.2", "V3.2 and V3.2"},
                      VersionCase{"LowerCaseV", "V$v$", "3.2", "V3.2"},
                      VersionCase{"BothCases", "$v$/$V$", "3.2", "3.2/3.2"},
                      VersionCase{"NoTag", "NivoKestrune (定时关机)", "3.2",
                                  "NivoKestrune (定时关机)"},
                      VersionCase{"Empty", "", "3.2", ""},
                      VersionCase{"Adjacent", "$V$$V$", "3.2", "3.23.2"},
                      VersionCase{"LeadingDollar", "$$V$", "3.2", "$3.2"},
                      VersionCase{"TrailingDollar", "$V$$", "3.2", "3.2$"},
                      VersionCase{"Incomplete", "$V", "3.2", "$V"},
                      VersionCase{"OtherLetter", "$W$", "3.2", "$W$"},
                      // Inserted text is not scanned again.
                      VersionCase{"VersionHoldsTag", "a$V$b", "$V$", "a$V$b"},
                      VersionCase{"VersionMakesTagWithNeighbour", "$V$V$", "$", "$V$"},
                      VersionCase{"EmptyVersion", "V$V$.", "", "V."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrune

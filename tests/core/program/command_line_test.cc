/*
 * Checks the way from a raw command line to the auto-start flag: SplitCommandLine cuts the string
 * into arguments, HasAutoStartArgument looks among them for the bare word au in either case, and
 * the form reports the same verdict on the arguments the harness hands it. Two tables pin the
 * splitter and the scan apart from each other, and a further test chains them. AppPathOf and
 * ErrorBoxText are plain string helpers tested here on their own, with rows chosen at the borders
 * of their rules.
 */
#include "core/program/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/harness.h"

namespace kestrune {
namespace {

using Args = std::vector<std::string>;

// The name becomes part of the generated test's name, so it must be unique within its table and
// hold only letters, digits and underscores.
struct AutoStartCase {
  const char* name;
  Args arguments;
  bool expected;
};

class AutoStartScanTest : public ::testing::TestWithParam<AutoStartCase> {};

TEST_P(AutoStartScanTest, MatchesOnlyAuInAnyCase) {
  EXPECT_EQ(HasAutoStartArgument(GetParam().arguments), GetParam().expected);
}

// The whole argument has to match, length included, while its position and repeats do not matter.
// The NUL row passes the length 3 explicitly: without it std::string would stop at the NUL and
// hold plain "au", which is a match.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoStartScanTest,
    ::testing::Values(
        AutoStartCase{"LowerAlone", {"au"}, true}, AutoStartCase{"UpperAlone", {"AU"}, true},
        AutoStartCase{"MixedAu", {"Au"}, true}, AutoStartCase{"MixedaU", {"aU"}, true},
        AutoStartCase{"First", {"AU", "x", "-min"}, true},
        AutoStartCase{"Middle", {"x", "aU", "y"}, true},
        AutoStartCase{"Last", {"x", "y", "Au"}, true}, AutoStartCase{"Twice", {"au", "AU"}, true},
        AutoStartCase{"NoArgument", {}, false}, AutoStartCase{"Slash", {"/au"}, false},
        AutoStartCase{"Dash", {"-au"}, false}, AutoStartCase{"Digit", {"au1"}, false},
        AutoStartCase{"Auto", {"auto"}, false}, AutoStartCase{"OneLetter", {"a"}, false},
        AutoStartCase{"Empty", {""}, false}, AutoStartCase{"TrailingBlank", {"au "}, false},
        AutoStartCase{"EmbeddedNul", {std::string("au\0", 3)}, false},
        // Only A to Z are lowered: bytes above ASCII compare as they are, so
        // neither a full-width "ＡＵ" nor a Latin-1 "Ä" next to it is taken.
        AutoStartCase{"FullWidth", {"ＡＵ"}, false}, AutoStartCase{"Latin1Byte", {"au\xC4"}, false},
        AutoStartCase{"HighByteFirst", {"\xE1u"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The line is a C string, so a row cannot carry a NUL byte. The expected list starts with the
// program path, because the splitter returns that as its first element.
struct SplitCase {
  const char* name;
  const char* command_line;
  Args expected;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, SplitsTheWindowsWay) {
  EXPECT_EQ(SplitCommandLine(GetParam().command_line), GetParam().expected);
}

// Quote marks are dropped and only switch whether blanks separate, so a"b c"d comes out as the one
// argument "ab cd". A pair with nothing in it adds no argument, while a quoted blank does. In the
// last row the letter a is spelled \x61 because a hex escape takes in every hex digit after it:
// "\xA0a" would be read as one oversized escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommandLineTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OnlyBlanks", "  \t ", {}},
                      SplitCase{"PathOnly", "Kestrune.exe", {"Kestrune.exe"}},
                      SplitCase{"RunsOfBlanks", "k.exe   au  x", {"k.exe", "au", "x"}},
                      SplitCase{
                          "ControlCharsSeparate", "k.exe\tau\r\nx\x01y", {"k.exe", "au", "x", "y"}},
                      SplitCase{"QuotedPathWithBlanks",
                                "\"C:\\Program Files\\Kestrune\\Kestrune.exe\" au",
                                {"C:\\Program Files\\Kestrune\\Kestrune.exe", "au"}},
                      SplitCase{"QuotedAuLosesQuotes", "k.exe \"au\"", {"k.exe", "au"}},
                      SplitCase{"QuotedStretchInside", "k.exe a\"b c\"d", {"k.exe", "ab cd"}},
                      SplitCase{"EmptyPairSkipped", "k.exe \"\" au", {"k.exe", "au"}},
                      SplitCase{"EmptyPairsSkipped", "k.exe \"\" \"\" \"\"", {"k.exe"}},
                      SplitCase{"EmptyPairBeforeWord", "k.exe \"\"au", {"k.exe", "au"}},
                      SplitCase{"QuotedBlank", "k.exe \" \"", {"k.exe", " "}},
                      SplitCase{"UnclosedQuoteRunsToEnd", "k.exe \"a u", {"k.exe", "a u"}},
                      // Bytes above ASCII are above the blank: part of a word, not a separator.
                      SplitCase{"HighBytesAreText",
                                "k.exe \xA0\x61u \xE5\xAE\x9A",
                                {"k.exe", "\xA0\x61u", "\xE5\xAE\x9A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoStartScanFromCommandLineTest, QuotedAuAfterTheProgramPathMarksAutoStart) {
  Args arguments = SplitCommandLine("\"C:\\Kestrune\\Kestrune.exe\" \"AU\"");
  // The scan accepts a match in first place too, so the program path has to go before it;
  // otherwise a program started as plain "au" would count as its own argument.
  arguments.erase(arguments.begin());
  EXPECT_TRUE(HasAutoStartArgument(arguments));
}

TEST(FormCreateAutoStartTest, ScansTheArgumentsItIsGiven) {
  struct Case {
    Args arguments;
    bool expected;
  };
  for (const Case& c : {Case{{}, false}, Case{{"-x", "aU"}, true}, Case{{"auto"}, false}}) {
    // A new harness for each case, with the arguments in place before Start(): the flag is read
    // straight afterwards, so the form must have scanned them by then.
    Harness h;
    h.arguments = c.arguments;
    h.Start();
    EXPECT_EQ(h.form->AutoStarted(), c.expected) << ::testing::PrintToString(c.arguments);
  }
}

TEST(AppPathOfTest, KeepsEverythingUpToTheLastSeparator) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // The separator itself is kept, so a file name can be appended directly. Backslash, slash and
  // drive colon all count, which is why "C:Kestrune.exe" gives "C:"; a path with none of them
  // gives an empty string.
  for (const Case& c : {
           Case{"C:\\Program Files\\Kestrune\\Kestrune.exe", "C:\\Program Files\\Kestrune\\"},
           Case{"C:Kestrune.exe", "C:"},
           Case{"C:\\Kestrune.exe", "C:\\"},
           Case{"\\\\server\\share\\k.exe", "\\\\server\\share\\"},
           Case{"/usr/local/bin/kestrune", "/usr/local/bin/"},
           Case{"/kestrune", "/"},
           Case{"Kestrune.exe", ""},
           Case{"", ""},
       }) {
    EXPECT_EQ(AppPathOf(c.path), c.expected) << c.path;
  }
}

TEST(ErrorBoxTextTest, AddsAFullStopWhenTheLastCharacterSortsAfterIt) {
  struct Case {
    std::string message;
    std::string expected;
  };
  // The rule compares the last byte with "." (0x2E): "/" is 0x2F and gets a stop, "-" is 0x2D and
  // gets none, and "." itself is not doubled. The comparison has to be unsigned, since the final
  // byte of the Chinese text is 0x80 or above and would be negative as a signed char. An empty
  // message has no last byte and stays empty.
  for (const Case& c : {
           Case{"'15.12.2026' is not a valid date", "'15.12.2026' is not a valid date."},
           Case{"Unable to write to C:\\k\\Kestrune.ini",
                "Unable to write to C:\\k\\Kestrune.ini."},
           Case{"Ends with a digit 7", "Ends with a digit 7."},
           Case{"Ends with a slash/", "Ends with a slash/."},
           Case{"Already stopped.", "Already stopped."},
           // These sort before ".": no stop.
           Case{"Watch out!", "Watch out!"},
           Case{"a list,", "a list,"},
           Case{"minus-", "minus-"},
           Case{"'x'", "'x'"},
           Case{"trailing blank ", "trailing blank "},
           Case{"", ""},
           // A UTF-8 text ends in a byte above ".", as a GBK one does.
           Case{"设置的时间已经过期", "设置的时间已经过期."},
           Case{"设置的时间已经过期!", "设置的时间已经过期!"},
       }) {
    EXPECT_EQ(ErrorBoxText(c.message), c.expected) << c.message;
  }
}

}  // namespace
}  // namespace kestrune

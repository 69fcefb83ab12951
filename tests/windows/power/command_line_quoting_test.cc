/*
 * Checks the quoting of single arguments and of a whole command line against the splitting rules
 * of the C runtime.
 */
#include "windows/power/command_line_quoting.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(CommandLineQuotingTest, QuotesOnlyWhatTheRuntimeWouldSplitOrStrip) {
  const struct {
    const wchar_t* argument;
    const wchar_t* quoted;
  } rows[] = {
      {L"plain", L"plain"},
      {L"C:\\dir\\", L"C:\\dir\\"},
      {L"", L"\"\""},
      {L"my files", L"\"my files\""},
      {L"tab\there", L"\"tab\there\""},
      {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      // Backslashes count only before a quote, the closing one included.
      {L"D:\\my dir\\", L"\"D:\\my dir\\\\\""},
      {L"a\\\"b", L"\"a\\\\\\\"b\""},
      {L"a\\\\b c", L"\"a\\\\b c\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.argument);
    EXPECT_EQ(QuotedArgument(row.argument), row.quoted);
  }
  EXPECT_EQ(CommandLineFor(L"C:\\Program Files\\t.exe", {L"-v", L"", L"x y"}),
            L"\"C:\\Program Files\\t.exe\" -v \"\" \"x y\"");
}

}  // namespace
}  // namespace kestrune

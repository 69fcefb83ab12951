#pragma once

#include <string>
#include <vector>

namespace kestrune {

// A Windows program receives one command line and splits it itself, most by
// the C runtime's rules (CommandLineToArgvW's are the same for what follows
// the program's name). These quote each argument so that those rules give it
// back exactly: an argument without blanks or quotes as it is; any other in
// double quotes, with every quote escaped by a backslash and the backslashes
// before a quote, and at the end, doubled.
std::wstring QuotedArgument(const std::wstring& argument);

// The command line for `program` and `arguments`. The program's name is
// read by another rule (up to the next quote, no escapes), which a path can
// meet since no file name holds a quote: it is always quoted, as it is.
std::wstring CommandLineFor(const std::wstring& program,
                            const std::vector<std::wstring>& arguments);

}  // namespace kestrune

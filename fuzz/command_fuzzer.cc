// The command line and the request format between two processes. Any
// arguments (the input split at NUL bytes) give a command or a one-line usage
// error; a command for the running program survives the trip through the
// request format unchanged and within its length limit. Any bytes either
// decode to a request or reply that encodes back to the same, or are refused
// with a reason.

#include <cstdint>
#include <string>
#include <vector>

#include "core/commands/command_parser.h"
#include "core/commands/wire_format.h"
#include "fuzz/fuzz_check.h"

namespace kestrune::fuzz {
namespace {

std::string Describe(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += Escaped(argument) + " ";
  return text;
}

void CheckRoundTrip(const Request& request, const std::string& context) {
  const std::string bytes = EncodeRequest(request);
  if (bytes.size() > kMaxWireBytes) Fail("an encoded request fits the limit", context);
  const DecodedRequest decoded = DecodeRequest(bytes);
  if (!decoded.request || !(*decoded.request == request)) {
    Fail("a request decodes to what was encoded",
         context + "\nencoded: " + Escaped(bytes) + "\nerror: " + decoded.error);
  }
}

void CheckArguments(const std::string& data) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= data.size()) {
    const std::size_t end = data.find('\0', start);
    arguments.push_back(
        data.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed.command)) {
    if (error->message.empty()) Fail("a usage error says something", Describe(arguments));
    for (const char c : error->message) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) {
        Fail("a usage error is one printable line", Describe(arguments) + "\n" + error->message);
      }
    }
    return;
  }
  std::visit(
      [&](const auto& command) {
        using T = std::decay_t<decltype(command)>;
        if constexpr (std::is_constructible_v<Request, T>) {
          CheckRoundTrip(Request(command), Describe(arguments));
        }
      },
      parsed.command);
}

void CheckRequestBytes(const std::string& data) {
  const DecodedRequest decoded = DecodeRequest(data);
  if (decoded.request) {
    if (!decoded.error.empty()) Fail("a decoded request has no error", Escaped(data));
    CheckRoundTrip(*decoded.request, Escaped(data));
  } else if (decoded.error.empty() || decoded.error.find('\n') != std::string::npos) {
    Fail("a refused request has a one-line reason", Escaped(data));
  }
}

void CheckReplyBytes(const std::string& data) {
  const auto reply = DecodeReply(data);
  if (!reply) return;
  if (reply->exit_code < 0 || reply->exit_code > 3) Fail("a reply's code is 0 to 3", Escaped(data));
  const std::string again = EncodeReply(*reply);
  if (again != data || !(DecodeReply(again) == reply)) {
    Fail("a decoded reply encodes back to its bytes", Escaped(data) + "\n" + Escaped(again));
  }
}

}  // namespace
}  // namespace kestrune::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string data(reinterpret_cast<const char*>(bytes), size);
  kestrune::fuzz::CheckArguments(data);
  kestrune::fuzz::CheckRequestBytes(data);
  kestrune::fuzz::CheckReplyBytes(data);
  return 0;
}

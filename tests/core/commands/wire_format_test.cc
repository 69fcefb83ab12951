/*
 * Checks the text format that carries requests and replies. A request is a version line with a
 * verb, followed by one line per field; a reply's first line carries a code instead. Values are
 * encoded and decoded again to show that nothing is lost, and hand-written bytes show what the
 * decoders refuse. DecodeRequest gives a reason with a refusal, while DecodeReply just gives an
 * empty optional.
 */
#include "core/commands/wire_format.h"

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(WireFormatTest, EveryRequestComesBackAsSent) {
  const Request requests[] = {
      ArmCommand{MomentRequest{std::nullopt, 7, 5, 0}, {}, {}, {}},
      ArmCommand{MomentRequest{CivilDate{2026, 12, 16}, 23, 30, 59}, ActionKind::kHibernate, false,
                 true},
      ArmCommand{CountdownRequest{10000}, ActionKind::kLogOff, true, false},
      ArmCommand{MomentRequest{std::nullopt, 6, 45, 0}, {}, {}, true, WeekdaySet::FromBits(0x55)},
      PostponeCommand{1},
      StopCommand{},
      StatusCommand{true},
      StatusCommand{false},
  };
  for (const Request& request : requests) {
    const std::string bytes = EncodeRequest(request);
    SCOPED_TRACE(bytes);
    const DecodedRequest decoded = DecodeRequest(bytes);
    EXPECT_EQ(decoded.error, "");
    ASSERT_TRUE(decoded.request.has_value());
    EXPECT_TRUE(*decoded.request == request);
  }
  // An option that was not given, here repeat, has no line, so the reader can tell it from "off".
  EXPECT_EQ(EncodeRequest(ArmCommand{CountdownRequest{30}, ActionKind::kSuspend, true, {}}),
            "kestrune/1 arm\nin 30\naction suspend\nwarn on\n");
  // The time is padded to 07:00:00, and the bits 0x1f are spelled out as day names.
  EXPECT_EQ(EncodeRequest(ArmCommand{
                MomentRequest{std::nullopt, 7, 0, 0}, {}, {}, true, WeekdaySet::FromBits(0x1f)}),
            "kestrune/1 arm\nat 07:00:00\nrepeat on\ndays mon,tue,wed,thu,fri\n");
}

TEST(WireFormatTest, RequestsOutsideTheFormatAreRefusedWithAReason) {
  // A missing newline counts as a fault: without it the first line is not recognised and a field
  // line is malformed. A postpone with no minutes gets the same error as one with a bad value. In
  // the last row the length decides, since the total is over kMaxWireBytes.
  const struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {"", "not a request of this program's version"},
      {"kestrune/2 stop\n", "not a request of this program's version"},
      {"kestrune/1 stop", "not a request of this program's version"},
      {"kestrune/1 halt\n", "unknown request \"halt\""},
      {"kestrune/1 stop\nforce on\n", "unknown field \"force\""},
      {"kestrune/1 stop\nforce\n", "a field line is malformed"},
      {"kestrune/1 status\njson on", "a field line is malformed"},
      {"kestrune/1 status\njson yes\n", "field \"json\" has a value not accepted"},
      {"kestrune/1 postpone\n", "field \"minutes\" has a value not accepted"},
      {"kestrune/1 postpone\nminutes 10001\n", "field \"minutes\" has a value not accepted"},
      {"kestrune/1 postpone\nminutes 5\nminutes 6\n", "field \"minutes\" given twice"},
      {"kestrune/1 arm\n", "an arm request needs one of the fields \"at\" and \"in\""},
      {"kestrune/1 arm\nat 10:00\nin 5\n",
       "an arm request needs one of the fields \"at\" and \"in\""},
      {"kestrune/1 arm\nat 25:00\n", "field \"at\" has a value not accepted"},
      {"kestrune/1 arm\nin 5\naction reboot\n", "field \"action\" has a value not accepted"},
      {"kestrune/1 arm\nin 5\nwarn true\n", "field \"warn\" has a value not accepted"},
      {"kestrune/1 arm\nat 07:00\nrepeat on\ndays \n", "field \"days\" has a value not accepted"},
      {"kestrune/1 arm\nat 07:00\nrepeat on\ndays mon-frx\n",
       "field \"days\" has a value not accepted"},
      {"kestrune/1 arm\nin 5\nrepeat on\nrepeat on\n", "field \"repeat\" given twice"},
      {"kestrune/1 status\n" + std::string(kMaxWireBytes, 'x'), "request too long"},
  };
  for (const auto& c : cases) {
    // Cuts the trace to 60 bytes because the last row is longer than the whole wire limit.
    SCOPED_TRACE(c.bytes.substr(0, 60));
    const DecodedRequest decoded = DecodeRequest(c.bytes);
    EXPECT_FALSE(decoded.request.has_value());
    EXPECT_EQ(decoded.error, c.error);
  }
}

TEST(WireFormatTest, RepliesKeepCodeAndTextAndStayWithinTheLimit) {
  for (const CommandReply& reply :
       {CommandReply::Ok(""), CommandReply::Ok("armed: yes\nrepeat: off"),
        CommandReply::Refused("设定的时间已经过去"), CommandReply::BadInput("x"),
        CommandReply{kExitNotRunning, "not running"}}) {
    EXPECT_EQ(DecodeReply(EncodeReply(reply)), reply);
  }
  // Three-byte characters across the limit: the cut leaves whole characters.
  std::string long_text;
  while (long_text.size() < 2 * kMaxWireBytes) long_text += "关机";
  // The text alone is at least twice the limit, so the encoder must shorten it, and the header
  // line counts towards kMaxWireBytes too.
  const std::string bytes = EncodeReply(CommandReply::Refused(long_text));
  EXPECT_LE(bytes.size(), kMaxWireBytes);
  const auto decoded = DecodeReply(bytes);
  ASSERT_TRUE(decoded.has_value());
  // Each character here takes three bytes in UTF-8, so a remainder would mean the cut went through
  // one. The next line checks that what is left is the beginning of the original text.
  EXPECT_EQ(decoded->text.size() % 3, 0u);
  EXPECT_EQ(long_text.rfind(decoded->text, 0), 0u);

  for (const std::string bad : {"", "kestrune/1 reply 4\n", "kestrune/1 reply 0",
                                "kestrune/1 reply 10\n", "kestrune/2 reply 0\n"}) {
    EXPECT_FALSE(DecodeReply(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace kestrune

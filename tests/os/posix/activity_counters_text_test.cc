/*
 * Feeds short texts in the layout of Linux's /proc counters to three parsers and compares the sums
 * exactly. The network and disk parsers drop a line they cannot read in full and still count the
 * rest; with no usable line left they return no value, which is not the same as 0.
 */
#include "os/posix/activity_counters_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrune {
namespace {

TEST(ProcessorTicksTest, BusyLeavesOutIdleAndWaitingAndGuestsAreNotCountedTwice) {
  // user nice system idle iowait irq softirq steal guest guest_nice
  const auto ticks = ParseProcessorTicks(
      "cpu  100 20 30 1000 50 5 3 2 40 10\n"
      "cpu0 50 10 15 500 25 2 1 1 20 5\n"
      "intr 12345 0 0\n");
  ASSERT_TRUE(ticks);
  // The eight counts up to steal add up to 1210. The guest counts 40 and 10 are already part of
  // user and nice, so they are left out; taking off idle 1000 and iowait 50 leaves 160 busy.
  EXPECT_EQ(ticks->total, 1210u);
  EXPECT_EQ(ticks->busy, 160u);
}

TEST(ProcessorTicksTest, TextsWithoutACompleteSummaryLineReadAsNone) {
  for (const std::string text : {"", "cpu0 1 2 3 4 5 6 7 8\n", "cpu  1 2 3 4 5 6 7\n",
                                 "cpu  1 2 x 4 5 6 7 8\n", "intr 1 2 3\n"}) {
    // The summary line needs eight readable counts: seven, or an x among them, are too few, and a
    // cpu0 line does not stand in for it.
    EXPECT_FALSE(ParseProcessorTicks(text)) << text;
  }
}

constexpr char kNetworkHeader[] =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs "
    "drop fifo colls carrier compressed\n";

TEST(NetworkBytesTest, SumsBothDirectionsOfEveryInterfaceButLoopback) {
  const std::string text = std::string(kNetworkHeader) +
                           "    lo: 9000 10 0 0 0 0 0 0 9000 10 0 0 0 0 0 0\n"
                           "  eth0: 1500 3 0 0 0 0 0 0 700 2 0 0 0 0 0 0\n"
                           // A large count runs into the colon.
                           "wlan0:4000000000 9 0 0 0 0 0 0 25 1 0 0 0 0 0 0\n";
  EXPECT_EQ(ParseNetworkBytes(text), 1500u + 700u + 4000000000u + 25u);
}

TEST(NetworkBytesTest, MalformedLinesAreLeftOutAndOnlyLoopbackCountsAsNothing) {
  struct Case {
    std::string body;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"", std::nullopt},
      {"    lo: 9000 10 0 0 0 0 0 0 9000 10 0 0 0 0 0 0\n", 0},
      {"  eth0: 1500 3 0 0 0 0 0 0 700 2 0 0 0 0 0\n"  // one count short
       "  eth1: 10 1 0 0 0 0 0 0 20 1 0 0 0 0 0 0\n",
       30},
      {"  eth0: 1500 3 0 0 0 0 0 0 -7 2 0 0 0 0 0 0\n", std::nullopt},
      {"  eth0 eth1: 1 1 0 0 0 0 0 0 1 1 0 0 0 0 0 0\n", std::nullopt},
  };
  for (const auto& c : cases) {
    // Loopback alone is read and gives 0; in the pair of lines eth0 is dropped and eth1 gives 10 +
    // 20 = 30.
    EXPECT_EQ(ParseNetworkBytes(kNetworkHeader + c.body), c.bytes) << c.body;
  }
}

TEST(DiskBytesTest, CountsSectorsReadAndWrittenOfWholeDisksOnly) {
  const std::string text =
      "   7       0 loop0 100 0 800 10 0 0 0 0 0 10 10 0 0 0 0 0 0\n"
      " 254       0 vda 2000 10 40000 900 300 20 6000 400 0 800 1300 0 0 0 0 0 0\n"
      " 254       1 vda1 1900 10 39000 880 290 20 5900 390 0 790 1270 0 0 0 0 0 0\n"
      " 253       0 dm-0 1800 0 38000 870 280 0 5800 380 0 780 1250 0 0 0 0 0 0\n"
      " 259       0 nvme0n1 10 0 8 1 1 0 8 1 0 2 2\n";  // an older kernel's shorter line
  const auto bytes = ParseDiskBytes(
      text, [](std::string_view name) { return name == "vda" || name == "nvme0n1"; });
  // Sectors read are the third count after the name and sectors written the seventh, at 512 bytes
  // each; vda1, a partition of vda, would count the same transfers again.
  EXPECT_EQ(bytes, (40000u + 6000u + 8u + 8u) * 512u);
}

TEST(DiskBytesTest, MalformedLinesAreLeftOut) {
  const auto every_device = [](std::string_view) { return true; };
  struct Case {
    std::string text;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"", std::nullopt},
      {"garbage\n", std::nullopt},
      {" 254 0 vda 2000 10 40000 900 300 20\n", std::nullopt},  // cut short
      {" 254 0 vda 2000 10 4x000 900 300 20 6000 400\n"
       " 8 0 sda 1 0 2 0 1 0 2 0 0 0 0\n",
       4 * 512},
      {" x 0 vda 2000 10 40000 900 300 20 6000 400\n", std::nullopt},
  };
  // every_device accepts each name, so a line can be dropped only for its form; sda alone gives 2
  // + 2 sectors, 2048 bytes.
  for (const auto& c : cases) EXPECT_EQ(ParseDiskBytes(c.text, every_device), c.bytes) << c.text;
}

}  // namespace
}  // namespace kestrune

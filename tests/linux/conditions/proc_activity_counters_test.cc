#include "linux/services/proc_activity_counters.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// Counters files of the test's own, and a /sys/block with one real disk, one
// loop device and a device-mapper volume over the disk.
class ProcActivityCountersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kestrune-counters-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    paths_ = {(dir_ / "stat").string(), (dir_ / "net").string(), (dir_ / "disks").string(),
              (dir_ / "block").string()};
    fs::create_directories(dir_ / "block/sda");
    fs::create_directories(dir_ / "devices/pci0000:00/sda");
    fs::create_symlink("../../devices/pci0000:00/sda", dir_ / "block/sda/device");
    fs::create_directories(dir_ / "block/loop0");
    fs::create_directories(dir_ / "block/dm-0");
    Write("stat", "cpu  10 0 10 70 10 0 0 0 0 0\n");
    Write("net",
          "Inter-| header\n face | header\n"
          "    lo: 500 1 0 0 0 0 0 0 500 1 0 0 0 0 0 0\n"
          "  eth0: 1000 1 0 0 0 0 0 0 24 1 0 0 0 0 0 0\n");
    Write("disks",
          "   8 0 sda 1 0 10 0 1 0 6 0 0 0 0\n"
          "   8 1 sda1 1 0 10 0 1 0 6 0 0 0 0\n"
          "   7 0 loop0 1 0 99 0 0 0 0 0 0 0 0\n"
          " 253 0 dm-0 1 0 10 0 1 0 6 0 0 0 0\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }

  fs::path dir_;
  ActivityCountersPaths paths_;
};

TEST_F(ProcActivityCountersTest, ReadsTheThreeFilesCountingWholeDisksOnly) {
  const auto reading = ProcActivityCounters(paths_).Read();
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->cpu_busy, 20u);
  EXPECT_EQ(reading->cpu_total, 100u);
  EXPECT_EQ(reading->network_bytes, 1024u);
  EXPECT_EQ(reading->disk_bytes, 16u * 512u);

  // A later reading follows the files.
  Write("net",
        "h\nh\n  eth0: 3000 1 0 0 0 0 0 0 48 1 0 0 0 0 0 0\n"
        "  eth1: 1 1 0 0 0 0 0 0 1 1 0 0 0 0 0 0\n");
  EXPECT_EQ(ProcActivityCounters(paths_).Read()->network_bytes, 3050u);
}

TEST_F(ProcActivityCountersTest, AMissingFileLeavesOutWhatItCounts) {
  fs::remove(dir_ / "net");
  fs::remove(dir_ / "disks");
  const auto reading = ProcActivityCounters(paths_).Read();
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->cpu_total, 100u);
  EXPECT_FALSE(reading->network_bytes);
  EXPECT_FALSE(reading->disk_bytes);

  // Without the processor's counts there is no reading at all.
  Write("stat", "intr 1 2 3\n");
  EXPECT_FALSE(ProcActivityCounters(paths_).Read());
  fs::remove(dir_ / "stat");
  EXPECT_FALSE(ProcActivityCounters(paths_).Read());
}

TEST(ProcActivityCountersSystemTest, ThisMachinesCountersRead) {
  const auto reading = ProcActivityCounters().Read();
  ASSERT_TRUE(reading);
  EXPECT_GT(reading->cpu_total, reading->cpu_busy);
  EXPECT_TRUE(reading->network_bytes);
}

}  // namespace
}  // namespace kestrune

#include "windows/services/set_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "core/base/date_time.h"

namespace kestrune {
namespace {

using std::chrono::milliseconds;

UtcMoment Utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  using namespace std::chrono;
  return UtcMoment(duration_cast<milliseconds>(
      sys_days{std::chrono::year(year) / month / day}.time_since_epoch() + hours(hour) +
      minutes(minute) + seconds(second)));
}

TEST(ParseClockSettingTest, ReadsAMomentAndAPace) {
  const struct {
    const char* text;
    std::optional<ClockSetting> setting;
  } rows[] = {
      {"2027-03-28T00:59:40Z", ClockSetting{Utc(2027, 3, 28, 0, 59, 40), 1}},
      {"2027-10-31T00:59:40Z x10\r\n", ClockSetting{Utc(2027, 10, 31, 0, 59, 40), 10}},
      {"2028-02-29T23:59:59Z x100", ClockSetting{Utc(2028, 2, 29, 23, 59, 59), 100}},
      {"2027-02-29T12:00:00Z", std::nullopt},
      {"2027-03-28T24:00:00Z", std::nullopt},
      {"2027-03-28T00:59:40", std::nullopt},
      {"2027-03-28T00:59:40+01:00", std::nullopt},
      {"2027-03-28T00:59:40Z x0", std::nullopt},
      {"2027-03-28T00:59:40Z x101", std::nullopt},
      {"2027-03-28T00:59:40Z fast", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ParseClockSetting(row.text), row.setting) << row.text;
  }
}

// The clock runs at its pace from the file's moment, jumps when the file
// says another, and keeps running when the file says nothing it can read.
TEST(SetClockTest, FollowsItsFileAtItsPace) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path =
      std::wstring(folder) + L"kestrune-clock-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  const auto write = [&](const char* text) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    CloseHandle(file);
    // Past the clock's look at the file.
    Sleep(120);
  };
  write("2027-01-03T08:00:00Z x10");
  SetClock clock(path, *ParseClockSetting("2027-01-03T08:00:00Z x10"));
  const auto seconds_after = [](DateTime later, DateTime earlier) {
    return (later - earlier) * 86400.0;
  };
  const DateTime start = EncodeDateTime(2027, 1, 3, 8, 0, 0, 0);
  Sleep(300);
  // Three real tenths of a second at ten times the pace, the file's look
  // aside: about three seconds.
  const double ran = seconds_after(clock.Now(), start);
  EXPECT_GE(ran, 2.9);
  EXPECT_LE(ran, 6.0);

  write("2027-01-03T09:00:00Z x10");
  EXPECT_NEAR(seconds_after(clock.Now(), EncodeDateTime(2027, 1, 3, 9, 0, 0, 0)), 0.0, 1.5);
  write("not a moment");
  EXPECT_GT(seconds_after(clock.Now(), EncodeDateTime(2027, 1, 3, 9, 0, 0, 0)), 0.9);
  DeleteFileW(path.c_str());
}

// Only a dry run, which sends no request to the system, takes the clock a
// file sets.
TEST(SetClockTest, OnlyADryRunTakesIt) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"kestrune-clock-env-" +
                            std::to_wstring(GetCurrentProcessId()) + L".txt";
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  const char text[] = "2027-03-28T00:59:40Z x10";
  DWORD written = 0;
  WriteFile(file, text, sizeof text - 1, &written, nullptr);
  CloseHandle(file);
  _wputenv_s(L"KESTRUNE_TEST_CLOCK", path.c_str());

  EXPECT_EQ(SetClockFromEnvironment(/*dry_run=*/false), nullptr);
  const std::unique_ptr<SetClock> clock = SetClockFromEnvironment(/*dry_run=*/true);
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->Pace(), 10);

  _wputenv_s(L"KESTRUNE_TEST_CLOCK", L"");
  DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace kestrune

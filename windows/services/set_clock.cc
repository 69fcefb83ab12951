#include "windows/services/set_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

constexpr int kMostPace = 100;
// How often the file is looked at, in real milliseconds.
constexpr long long kFileLookMilliseconds = 50;
constexpr std::size_t kMostFileBytes = 256;

std::optional<std::string> ReadSmallFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  char buffer[kMostFileBytes];
  DWORD read = 0;
  const BOOL ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return std::string(buffer, read);
}

}  // namespace

std::optional<ClockSetting> ParseClockSetting(const std::string& text) {
  // "YYYY-MM-DDTHH:MM:SSZ": digits and separators at fixed places. By hand:
  // the C library's scanf would add more to the program than all of this.
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:ddZ";
  constexpr std::size_t kLength = sizeof kShape - 1;
  if (text.size() < kLength) return std::nullopt;
  for (std::size_t i = 0; i < kLength; ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  const auto number = [&text](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  if (!IsValidDate(year, month, day) || !IsValidTime(hour, minute, second, 0)) return std::nullopt;

  std::size_t at = text.find_first_not_of(" \t", kLength);
  int pace = 1;
  if (at != std::string::npos && text[at] == 'x') {
    const std::size_t digits_end = text.find_first_not_of("0123456789", at + 1);
    const std::size_t digits =
        (digits_end == std::string::npos ? text.size() : digits_end) - at - 1;
    if (digits == 0 || digits > 3) return std::nullopt;
    pace = number(at + 1, digits);
    at = digits_end;
  }
  if (at != std::string::npos && text.find_first_not_of(" \t\r\n", at) != std::string::npos) {
    return std::nullopt;
  }
  if (pace < 1 || pace > kMostPace) return std::nullopt;
  // The reading of a wall clock that runs on UTC.
  const WallMoment wall =
      WallFromDateTime(EncodeDateTime(year, month, day, hour, minute, second, 0));
  return ClockSetting{UtcMoment(wall.time_since_epoch()), pace};
}

SetClock::SetClock(std::wstring file, ClockSetting start)
    : file_(std::move(file)),
      pace_(start.pace),
      moment_(start.moment),
      set_at_(RealMilliseconds()) {
  file_looked_at_ = set_at_;
  if (const auto text = ReadSmallFile(file_)) file_text_ = *text;
}

long long SetClock::RealMilliseconds() {
  LARGE_INTEGER count;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return count.QuadPart / frequency.QuadPart * 1000 +
         count.QuadPart % frequency.QuadPart * 1000 / frequency.QuadPart;
}

void SetClock::FollowFile() const {
  const long long now = RealMilliseconds();
  if (now - file_looked_at_ < kFileLookMilliseconds) return;
  file_looked_at_ = now;
  const std::optional<std::string> text = ReadSmallFile(file_);
  if (!text || *text == file_text_) return;
  file_text_ = *text;
  if (const auto setting = ParseClockSetting(*text)) {
    moment_ = setting->moment;
    set_at_ = now;
  }
}

ClockReading SetClock::Read() const {
  FollowFile();
  const long long elapsed = (RealMilliseconds() - set_at_) * pace_;
  const UtcMoment now = moment_ + std::chrono::milliseconds(elapsed);
  return {DateTimeFromWall(ToWall(zone_, now)), zone_.OffsetMinutesAt(now)};
}

namespace {

class PacedTimer : public Timer {
 public:
  PacedTimer(std::unique_ptr<Timer> timer, const SetClock& clock)
      : timer_(std::move(timer)), clock_(clock) {}
  void SetEnabled(bool enabled) override { timer_->SetEnabled(enabled); }
  bool Enabled() const override { return timer_->Enabled(); }
  void StartAfter(int delay_ms) override { timer_->StartAfter(Paced(delay_ms, clock_)); }

  static int Paced(int milliseconds, const SetClock& clock) {
    return std::max(1, milliseconds / clock.Pace());
  }

 private:
  std::unique_ptr<Timer> timer_;
  const SetClock& clock_;
};

}  // namespace

std::unique_ptr<Timer> PacedTimerFactory::CreateTimer(int interval_ms,
                                                      std::function<void()> on_tick) {
  return std::make_unique<PacedTimer>(
      timers_.CreateTimer(PacedTimer::Paced(interval_ms, clock_), std::move(on_tick)), clock_);
}

std::unique_ptr<SetClock> SetClockFromEnvironment(bool dry_run) {
  const wchar_t* path = _wgetenv(L"KESTRUNE_TEST_CLOCK");
  if (!dry_run || path == nullptr || *path == L'\0') return nullptr;
  const std::optional<std::string> text = ReadSmallFile(path);
  if (!text) return nullptr;
  const std::optional<ClockSetting> start = ParseClockSetting(*text);
  if (!start) return nullptr;
  return std::make_unique<SetClock>(path, *start);
}

}  // namespace kestrune

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// The days of the week a repeated plan runs on. As a number, Monday is bit 0
// and Sunday bit 6, so every day is 127.
class WeekdaySet {
 public:
  static constexpr std::uint8_t kEveryDayBits = 0x7f;
  static WeekdaySet EveryDay() { return WeekdaySet(kEveryDayBits); }
  static WeekdaySet None() { return WeekdaySet(0); }
  // Bits above Sunday's are dropped.
  static WeekdaySet FromBits(std::int32_t bits) {
    return WeekdaySet(static_cast<std::uint8_t>(bits & kEveryDayBits));
  }
  WeekdaySet With(std::chrono::weekday day) const {
    return WeekdaySet(static_cast<std::uint8_t>(bits_ | Bit(day)));
  }
  WeekdaySet Without(std::chrono::weekday day) const {
    return WeekdaySet(static_cast<std::uint8_t>(bits_ & ~Bit(day)));
  }
  bool Has(std::chrono::weekday day) const { return (bits_ & Bit(day)) != 0; }
  bool Empty() const { return bits_ == 0; }
  std::int32_t Bits() const { return bits_; }
  bool operator==(const WeekdaySet&) const = default;

 private:
  explicit WeekdaySet(std::uint8_t bits) : bits_(bits) {}
  static std::uint8_t Bit(std::chrono::weekday day) {
    return static_cast<std::uint8_t>(1u << (day.iso_encoding() - 1));
  }
  std::uint8_t bits_;
};

// The forms the command line and the request format take: day names ("mon" …
// "sun", any case) and ranges of them ("mon-fri", "fri-mon" wraps over the
// week end), joined by commas.
inline constexpr const char* kAcceptedDays =
    "mon, tue, wed, thu, fri, sat, sun, a range such as mon-fri, or a comma list such as "
    "mon,wed,fri";

// None for an empty text or a name it does not know.
std::optional<WeekdaySet> ParseWeekdays(std::string_view text);
// The days in order from Monday as a comma list ("mon,wed,fri"); "" for none.
std::string WeekdaysText(WeekdaySet days);

}  // namespace kestrune

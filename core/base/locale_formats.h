#pragma once

#include <chrono>
#include <string>
#include <utility>

namespace kestrune {

// The locale's date and time forms, as patterns of the usual tokens:
// d dd M MM yy yyyy, H HH h hh m mm s ss, tt (AM/PM designator), 'quoted literals'
// and any other character as a literal separator. Asked at every use, so a
// change of the regional settings takes effect at once.
class LocaleFormats {
 public:
  virtual ~LocaleFormats() = default;
  virtual std::string ShortDatePattern() const = 0;
  virtual std::string LongTimePattern() const = 0;
  virtual std::string AmDesignator() const = 0;
  virtual std::string PmDesignator() const = 0;
  // Digit grouping of the minutes editor; may be empty for no grouping.
  virtual std::string ThousandSeparator() const = 0;
  // The day a week starts on, where the day toggles begin.
  virtual std::chrono::weekday FirstDayOfWeek() const = 0;
};

// A fixed set of formats, for tests and for platforms that have none to offer.
class FixedLocaleFormats : public LocaleFormats {
 public:
  FixedLocaleFormats(std::string short_date, std::string long_time, std::string am = "AM",
                     std::string pm = "PM", std::string thousands = ",")
      : short_date_(std::move(short_date)),
        long_time_(std::move(long_time)),
        am_(std::move(am)),
        pm_(std::move(pm)),
        thousands_(std::move(thousands)) {}

  std::string ShortDatePattern() const override { return short_date_; }
  std::string LongTimePattern() const override { return long_time_; }
  std::string AmDesignator() const override { return am_; }
  std::string PmDesignator() const override { return pm_; }
  std::string ThousandSeparator() const override { return thousands_; }
  std::chrono::weekday FirstDayOfWeek() const override { return first_day_; }

  void SetFirstDayOfWeek(std::chrono::weekday day) { first_day_ = day; }
  void SetShortDatePattern(std::string p) { short_date_ = std::move(p); }
  void SetLongTimePattern(std::string p) { long_time_ = std::move(p); }

 private:
  std::string short_date_;
  std::string long_time_;
  std::string am_;
  std::string pm_;
  std::string thousands_;
  std::chrono::weekday first_day_ = std::chrono::Monday;
};

}  // namespace kestrune

#include "core/conditions/activity_rates.h"

namespace kestrune {
namespace {

std::optional<double> PerSecond(std::optional<std::uint64_t> earlier,
                                std::optional<std::uint64_t> later, double unit, double seconds) {
  if (!earlier || !later || *later < *earlier) return std::nullopt;
  return static_cast<double>(*later - *earlier) / unit / seconds;
}

bool Below(std::optional<double> limit, std::optional<double> rate) {
  return !limit || (rate && *rate < *limit);
}

}  // namespace

ActivityRates RatesBetween(const ActivityReading& earlier, const ActivityReading& later,
                           std::chrono::milliseconds elapsed) {
  ActivityRates rates;
  if (elapsed.count() <= 0) return rates;
  if (later.cpu_total > earlier.cpu_total && later.cpu_busy >= earlier.cpu_busy) {
    const auto busy = static_cast<double>(later.cpu_busy - earlier.cpu_busy);
    const auto total = static_cast<double>(later.cpu_total - earlier.cpu_total);
    // Busy time counted a little ahead of the total can pass it.
    rates.cpu_percent = busy >= total ? 100.0 : 100.0 * busy / total;
  }
  const double seconds = static_cast<double>(elapsed.count()) / 1000.0;
  rates.network_kilobytes_per_second =
      PerSecond(earlier.network_bytes, later.network_bytes, 1024.0, seconds);
  rates.disk_megabytes_per_second =
      PerSecond(earlier.disk_bytes, later.disk_bytes, 1024.0 * 1024.0, seconds);
  return rates;
}

bool QuietHolds(const Condition& quiet, const ActivityRates& rates) {
  return Below(quiet.cpu_percent, rates.cpu_percent) &&
         Below(quiet.network_kilobytes_per_second, rates.network_kilobytes_per_second) &&
         Below(quiet.disk_megabytes_per_second, rates.disk_megabytes_per_second);
}

}  // namespace kestrune

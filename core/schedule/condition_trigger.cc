#include "core/schedule/condition_trigger.h"

namespace kestrune {
namespace {

constexpr std::int64_t kLateStopSeconds = 3;
constexpr std::int64_t kWarningLeadSeconds = 30;
constexpr std::int64_t kFiringWindowSeconds = 5;

}  // namespace

ConditionTrigger::ConditionTrigger(std::unique_ptr<ConditionPlanWatch> watch,
                                   const ClockReading& armed_at)
    : watch_(std::move(watch)), armed_at_(armed_at.local), last_read_(SteadyMoment(armed_at)) {}

std::chrono::milliseconds ConditionTrigger::SteadyMoment(const ClockReading& reading) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      WallFromDateTime(reading.local).time_since_epoch() -
      std::chrono::minutes(reading.utc_offset_minutes));
}

bool ConditionTrigger::FollowClock(const ClockReading& reading, const TimeZone&) {
  last_read_ = SteadyMoment(reading);
  watch_->Observe(last_read_);
  if (postpone_asked_) {
    postponed_until_ = last_read_ + std::chrono::minutes(*postpone_asked_);
    postpone_asked_.reset();
  }
  if (postponed_until_ && last_read_ >= *postponed_until_) postponed_until_.reset();
  if (!met_at_ && !postponed_until_ && watch_->AllMet()) met_at_ = reading.local;
  // There is no moment to move.
  return false;
}

bool ConditionTrigger::Missed(DateTime now) const {
  return met_at_ && *met_at_ < now && WholeSecondsBetween(now, *met_at_) > kLateStopSeconds;
}

std::string ConditionTrigger::Line(DateTime, const std::string&, const UserTexts& texts) const {
  if (met_at_) return texts[Text::kConditionsMet];
  if (postponed_until_ && !postpone_asked_) {
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(*postponed_until_ - last_read_);
    return FillIn(texts[Text::kConditionsPostponed],
                  {std::to_string(left.count() / 60), std::to_string(left.count() % 60)});
  }
  return AwaitedLine(watch_->Progress(), texts);
}

std::optional<std::int64_t> ConditionTrigger::WarningCount(DateTime now) const {
  // Only at the reading that found the conditions met: the request is made
  // then, with the warning or without, and a warning ticked afterwards must
  // not count down to it again.
  if (!met_at_ || now > *met_at_) return std::nullopt;
  return kWarningLeadSeconds;
}

bool ConditionTrigger::Due(DateTime tick_now, DateTime now) const {
  return met_at_ && !(now < *met_at_) &&
         WholeSecondsBetween(*met_at_, tick_now) < kFiringWindowSeconds;
}

bool ConditionTrigger::Postpone(std::int32_t minutes, DateTime) {
  met_at_.reset();
  // Counted from the next reading: while the warning counted, nothing was read.
  postpone_asked_ = minutes;
  return true;
}

}  // namespace kestrune

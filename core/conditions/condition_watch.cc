#include "core/conditions/condition_watch.h"

#include <cmath>

#include "core/conditions/activity_rates.h"
#include "core/conditions/hold_count.h"

namespace kestrune {
namespace {

using std::chrono::milliseconds;

std::int64_t WholeSeconds(milliseconds span) {
  return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

std::int64_t NeededSeconds(const Condition& condition) {
  return std::int64_t{condition.minutes} * 60;
}

ConditionProgress ProgressOf(const Condition& condition, bool holds, milliseconds held,
                             std::int64_t needed_seconds) {
  return {condition, holds, holds ? WholeSeconds(held) : 0, needed_seconds};
}

class ProgramEndsWatch : public ConditionWatch {
 public:
  ProgramEndsWatch(const Condition& condition, std::function<void()> changed)
      : condition_(condition), changed_(std::move(changed)) {}

  // False when no such process runs now.
  bool Begin(ProcessEndWatch& processes) {
    auto ended = [this] {
      ended_ = true;
      if (changed_) changed_();
    };
    wait_ = condition_.process_id != 0 ? processes.WaitForProcess(condition_.process_id, ended)
                                       : processes.WaitForProgram(condition_.program_name, ended);
    return wait_ != nullptr || ended_;
  }

  // Holds from the first reading after the watch said so, and for good.
  void Observe(milliseconds at) override {
    if (ended_ && !ended_at_) ended_at_ = at;
    last_ = at;
  }

  ConditionProgress Progress() const override {
    const milliseconds held = ended_at_ && last_ > *ended_at_ ? last_ - *ended_at_ : milliseconds{};
    return ProgressOf(condition_, ended_at_.has_value(), held, 0);
  }

 private:
  Condition condition_;
  std::function<void()> changed_;
  std::unique_ptr<ProcessWait> wait_;
  bool ended_ = false;
  std::optional<milliseconds> ended_at_;
  milliseconds last_{};
};

// The input source counts the time itself; any input starts it again.
class UserAwayWatch : public ConditionWatch {
 public:
  UserAwayWatch(const Condition& condition, InputIdleTime& input)
      : condition_(condition), input_(input) {}

  void Observe(milliseconds) override { idle_ = input_.IdleFor(); }

  ConditionProgress Progress() const override {
    return ProgressOf(condition_, idle_.has_value(), idle_.value_or(milliseconds{}),
                      NeededSeconds(condition_));
  }

 private:
  Condition condition_;
  InputIdleTime& input_;
  std::optional<milliseconds> idle_;
};

class QuietWatch : public ConditionWatch {
 public:
  QuietWatch(const Condition& condition, ActivityCounters& activity, ActivityReading first,
             milliseconds at)
      : condition_(condition), activity_(activity), last_reading_(first), last_read_at_(at) {}

  void Observe(milliseconds at) override {
    // The counters are read at most once a second.
    if (last_read_at_ && at >= *last_read_at_ && at - *last_read_at_ < std::chrono::seconds(1))
      return;
    const std::optional<ActivityReading> reading = activity_.Read();
    bool holds = false;
    if (reading && last_reading_ && last_read_at_) {
      holds = QuietHolds(condition_, RatesBetween(*last_reading_, *reading, at - *last_read_at_));
    }
    count_.Observe(holds, at);
    last_reading_ = reading;
    last_read_at_ = at;
  }

  ConditionProgress Progress() const override {
    return ProgressOf(condition_, count_.Holds(), count_.Held(), NeededSeconds(condition_));
  }

 private:
  Condition condition_;
  ActivityCounters& activity_;
  std::optional<ActivityReading> last_reading_;
  std::optional<milliseconds> last_read_at_;
  HoldCount count_;
};

class PlaybackEndedWatch : public ConditionWatch {
 public:
  PlaybackEndedWatch(const Condition& condition, PlaybackState& playback)
      : condition_(condition), playback_(playback) {}

  void Observe(milliseconds at) override {
    const std::optional<bool> playing = playback_.AnyPlaying();
    count_.Observe(playing.has_value() && !*playing, at);
  }

  ConditionProgress Progress() const override {
    return ProgressOf(condition_, count_.Holds(), count_.Held(), WholeSeconds(kPlaybackSettle));
  }

 private:
  Condition condition_;
  PlaybackState& playback_;
  HoldCount count_;
};

std::optional<ConditionRefusal> QuietRefusal(const Condition& condition,
                                             const std::optional<ActivityReading>& reading) {
  if (!condition.cpu_percent && !condition.network_kilobytes_per_second &&
      !condition.disk_megabytes_per_second) {
    return ConditionRefusal{Text::kNoQuietLimit, "", std::nullopt};
  }
  auto refused = [](Text counters) {
    return ConditionRefusal{Text::kNoActivityCounters, "", counters};
  };
  if (!reading) return refused(Text::kProcessorCounters);
  if (condition.network_kilobytes_per_second && !reading->network_bytes)
    return refused(Text::kNetworkCounters);
  if (condition.disk_megabytes_per_second && !reading->disk_bytes)
    return refused(Text::kDiskCounters);
  return std::nullopt;
}

// The watch of `condition`, or the reason there is none.
std::unique_ptr<ConditionWatch> StartOne(const Condition& condition,
                                         const ConditionSources& sources, milliseconds at,
                                         const std::function<void()>& changed,
                                         std::optional<ConditionRefusal>& refusal) {
  switch (condition.kind) {
    case ConditionKind::kProgramEnds: {
      if (condition.process_id == 0 && condition.program_name.empty()) {
        refusal = ConditionRefusal{Text::kNoProgramGiven, "", std::nullopt};
        return nullptr;
      }
      auto watch = std::make_unique<ProgramEndsWatch>(condition, changed);
      if (!watch->Begin(sources.processes)) {
        refusal =
            condition.process_id != 0
                ? ConditionRefusal{Text::kProcessNotRunning, std::to_string(condition.process_id),
                                   std::nullopt}
                : ConditionRefusal{Text::kProgramNotRunning, condition.program_name, std::nullopt};
        return nullptr;
      }
      return watch;
    }
    case ConditionKind::kUserAway:
      if (!sources.input.IdleFor()) {
        refusal = ConditionRefusal{Text::kNoIdleTime, "", std::nullopt};
        return nullptr;
      }
      return std::make_unique<UserAwayWatch>(condition, sources.input);
    case ConditionKind::kQuiet: {
      const std::optional<ActivityReading> first = sources.activity.Read();
      refusal = QuietRefusal(condition, first);
      if (refusal) return nullptr;
      return std::make_unique<QuietWatch>(condition, sources.activity, *first, at);
    }
    case ConditionKind::kPlaybackEnded: {
      const std::optional<bool> playing = sources.playback.AnyPlaying();
      if (!playing) {
        refusal = ConditionRefusal{Text::kNoPlaybackState, "", std::nullopt};
        return nullptr;
      }
      // Armed with nothing playing, it would be met at once: surely not what
      // was meant.
      if (!*playing) {
        refusal = ConditionRefusal{Text::kNothingPlaying, "", std::nullopt};
        return nullptr;
      }
      return std::make_unique<PlaybackEndedWatch>(condition, sources.playback);
    }
  }
  return nullptr;
}

std::string Number(std::optional<double> value) {
  const double v = value.value_or(0);
  if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
  std::string text = std::to_string(v);
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

std::string QuietLimits(const Condition& condition, const UserTexts& texts) {
  std::string limits;
  auto add = [&](const std::optional<double>& limit, Text text, const char* unit) {
    if (!limit) return;
    if (!limits.empty()) limits += texts[Text::kLimitJoin];
    limits += FillIn(texts[text], {Number(limit) + unit});
  };
  add(condition.cpu_percent, Text::kQuietCpuLimit, "%");
  add(condition.network_kilobytes_per_second, Text::kQuietNetworkLimit, "");
  add(condition.disk_megabytes_per_second, Text::kQuietDiskLimit, "");
  return limits;
}

std::string LineOf(const ConditionProgress& p, const UserTexts& texts) {
  const Condition& c = p.condition;
  const std::string held_minutes = std::to_string(std::min(p.held_seconds, p.needed_seconds) / 60);
  const std::string needed_minutes = std::to_string(c.minutes);
  switch (c.kind) {
    case ConditionKind::kProgramEnds:
      return c.process_id != 0 ? FillIn(texts[Text::kAwaitProcess], {std::to_string(c.process_id)})
                               : FillIn(texts[Text::kAwaitProgram], {c.program_name});
    case ConditionKind::kUserAway:
      return FillIn(texts[Text::kAwaitAway], {held_minutes, needed_minutes});
    case ConditionKind::kQuiet:
      return FillIn(texts[Text::kAwaitQuiet],
                    {QuietLimits(c, texts), held_minutes, needed_minutes});
    case ConditionKind::kPlaybackEnded:
      return texts[Text::kAwaitPlayback];
  }
  return {};
}

}  // namespace

ConditionPlanWatch::Started ConditionPlanWatch::Start(const Conditions& conditions,
                                                      const ConditionSources& sources,
                                                      milliseconds at,
                                                      std::function<void()> changed) {
  Started started;
  if (conditions.empty()) {
    started.refusal = ConditionRefusal{Text::kNoConditionChosen, "", std::nullopt};
    return started;
  }
  auto plan = std::make_unique<ConditionPlanWatch>();
  for (const Condition& condition : conditions) {
    std::unique_ptr<ConditionWatch> watch =
        StartOne(condition, sources, at, changed, started.refusal);
    if (!watch) return started;
    plan->watches_.push_back(std::move(watch));
  }
  plan->Observe(at);
  started.watch = std::move(plan);
  return started;
}

void ConditionPlanWatch::Observe(milliseconds at) {
  for (const auto& watch : watches_) watch->Observe(at);
}

bool ConditionPlanWatch::AllMet() const {
  for (const auto& watch : watches_) {
    if (!watch->Progress().Met()) return false;
  }
  return !watches_.empty();
}

std::vector<ConditionProgress> ConditionPlanWatch::Progress() const {
  std::vector<ConditionProgress> progress;
  for (const auto& watch : watches_) progress.push_back(watch->Progress());
  return progress;
}

std::string RefusalText(const ConditionRefusal& refusal, const UserTexts& texts) {
  const std::string subject =
      refusal.subject_word ? std::string(texts[*refusal.subject_word]) : refusal.subject;
  return FillIn(texts[refusal.text], {subject});
}

std::string AwaitedLine(const std::vector<ConditionProgress>& progress, const UserTexts& texts) {
  std::string line;
  for (const ConditionProgress& p : progress) {
    if (!line.empty()) line += texts[Text::kConditionJoin];
    line += LineOf(p, texts);
  }
  return line;
}

}  // namespace kestrune

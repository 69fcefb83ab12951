#include "windows/services/win32_timer_factory.h"

namespace kestrune {

class Win32Timer : public Timer {
 public:
  Win32Timer(Win32TimerFactory& factory, UINT_PTR id, int interval_ms,
             std::function<void()> on_tick)
      : factory_(factory), id_(id), interval_ms_(interval_ms), on_tick_(std::move(on_tick)) {
    factory_.timers_[id_] = this;
  }
  ~Win32Timer() override {
    SetEnabled(false);
    factory_.timers_.erase(id_);
  }

  void SetEnabled(bool enabled) override {
    // SetTimer on a running timer would restart its interval; the rhythm must go on.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
      SetTimer(factory_.window(), id_, static_cast<UINT>(interval_ms_), nullptr);
    } else {
      KillTimer(factory_.window(), id_);
    }
  }
  bool Enabled() const override { return enabled_; }

  // SetTimer on the same id replaces the pending tick. The system rounds the
  // delay up to its timer resolution (about 16 ms by default), well inside a
  // second's tick; a waitable timer would be finer but needs its own wait in
  // the message loop. One millisecond more: the clock is read in whole
  // milliseconds, and a tick read at the very moment aimed at may count whole
  // seconds either way in floating point.
  void StartAfter(int delay_ms) override {
    enabled_ = true;
    shortened_ = true;
    SetTimer(factory_.window(), id_, static_cast<UINT>((delay_ms < 0 ? 0 : delay_ms) + 1), nullptr);
  }

  void Tick() {
    if (!enabled_) return;
    if (shortened_) {
      shortened_ = false;
      SetTimer(factory_.window(), id_, static_cast<UINT>(interval_ms_), nullptr);
    }
    if (on_tick_) on_tick_();
  }

 private:
  Win32TimerFactory& factory_;
  UINT_PTR id_;
  int interval_ms_;
  std::function<void()> on_tick_;
  bool enabled_ = false;
  bool shortened_ = false;
};

namespace {
constexpr const wchar_t* kTimerWindowClass = L"KestruneTimers";
}  // namespace

Win32TimerFactory::Win32TimerFactory()
    : window_(kTimerWindowClass, [this](UINT message, WPARAM wparam, LPARAM) {
        if (message != WM_TIMER) return false;
        OnTimer(wparam);
        return true;
      }) {}

Win32TimerFactory::~Win32TimerFactory() = default;

std::unique_ptr<Timer> Win32TimerFactory::CreateTimer(int interval_ms,
                                                      std::function<void()> on_tick) {
  return std::make_unique<Win32Timer>(*this, next_id_++, interval_ms, std::move(on_tick));
}

void Win32TimerFactory::OnTimer(UINT_PTR id) {
  const auto found = timers_.find(id);
  if (found != timers_.end()) found->second->Tick();
}

}  // namespace kestrune

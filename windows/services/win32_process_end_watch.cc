#include "windows/services/win32_process_end_watch.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

// Posted to the watch's window when an awaited handle is signalled; WPARAM
// names the wait.
constexpr UINT kProcessEnded = WM_APP + 1;
constexpr UINT kPollMilliseconds = 1000;

}  // namespace

// What a polled wait looks for in the process list: one process by its id,
// or else every process of a name.
struct Awaited {
  DWORD id = 0;
  std::wstring name;

  bool RunsIn(const std::vector<RunningProcess>& processes) const {
    return std::any_of(processes.begin(), processes.end(), [this](const RunningProcess& process) {
      return id != 0 ? process.id == id : IsProgramNamed(process.executable, name);
    });
  }
};

// One wait not yet told: what to call, and for a polled wait what it looks
// for.
struct Pending {
  std::function<void()> ended;
  Awaited awaited;
};

// The waits not yet told, by the number their posts and timers carry. Used
// on the watch's thread only.
class ProcessWaitRegistry {
 public:
  UINT_PTR Add(std::function<void()> ended, Awaited awaited = {}) {
    const UINT_PTR key = next_key_++;
    pending_.emplace(key, Pending{std::move(ended), std::move(awaited)});
    return key;
  }
  void Remove(UINT_PTR key) { pending_.erase(key); }
  Pending* Find(UINT_PTR key) {
    const auto found = pending_.find(key);
    return found == pending_.end() ? nullptr : &found->second;
  }
  // Takes the call out first: the caller may drop its wait, or make another,
  // while it is told.
  std::function<void()> Take(UINT_PTR key) {
    std::function<void()> ended = std::move(pending_.at(key).ended);
    pending_.erase(key);
    return ended;
  }

 private:
  // Never 0, which no timer may have.
  UINT_PTR next_key_ = 1;
  std::map<UINT_PTR, Pending> pending_;
};

namespace {

using Registry = ProcessWaitRegistry;

// A process awaited on its handle.
class HandleWait : public ProcessWait {
 public:
  HandleWait(std::shared_ptr<Registry> registry, UINT_PTR key, HWND window, HANDLE process)
      : registry_(std::move(registry)), key_(key), post_{window, key}, process_(process) {}
  ~HandleWait() override {
    // Waits for a callback under way, so none runs on a post_ that is gone.
    if (wait_ != nullptr) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
    CloseHandle(process_);
    registry_->Remove(key_);
  }
  HandleWait(const HandleWait&) = delete;
  HandleWait& operator=(const HandleWait&) = delete;

  bool Register() {
    return RegisterWaitForSingleObject(&wait_, process_, &HandleWait::Signalled, &post_, INFINITE,
                                       WT_EXECUTEONLYONCE) != FALSE;
  }

 private:
  struct Post {
    HWND window;
    UINT_PTR key;
  };
  // On a thread-pool thread: only posts, the GUI thread does the rest.
  static void CALLBACK Signalled(PVOID context, BOOLEAN) {
    const auto* post = static_cast<const Post*>(context);
    PostMessageW(post->window, kProcessEnded, post->key, 0);
  }

  std::shared_ptr<Registry> registry_;
  UINT_PTR key_;
  Post post_;
  HANDLE process_;
  HANDLE wait_ = nullptr;
};

// What the process list is looked at for, once a second.
class PolledWait : public ProcessWait {
 public:
  PolledWait(std::shared_ptr<Registry> registry, UINT_PTR key, HWND window)
      : registry_(std::move(registry)), key_(key), window_(window) {}
  ~PolledWait() override {
    KillTimer(window_, key_);
    registry_->Remove(key_);
  }
  PolledWait(const PolledWait&) = delete;
  PolledWait& operator=(const PolledWait&) = delete;

 private:
  std::shared_ptr<Registry> registry_;
  UINT_PTR key_;
  HWND window_;
};

}  // namespace

Win32ProcessEndWatch::Win32ProcessEndWatch(ProcessList list)
    : list_(std::move(list)),
      registry_(std::make_shared<ProcessWaitRegistry>()),
      window_(L"KestruneProcessEndWatch",
              [this](UINT message, WPARAM wparam, LPARAM) { return Handle(message, wparam); }) {}

Win32ProcessEndWatch::~Win32ProcessEndWatch() = default;

std::unique_ptr<ProcessWait> Win32ProcessEndWatch::WaitForProcess(std::int64_t process_id,
                                                                  std::function<void()> ended) {
  if (process_id <= 0 || process_id > std::numeric_limits<DWORD>::max()) return nullptr;
  const auto id = static_cast<DWORD>(process_id);
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
  if (process == nullptr) {
    // Another user's or an elevated process: it runs, but only the list
    // shows when it has gone.
    if (GetLastError() != ERROR_ACCESS_DENIED) return nullptr;
    return PollUntilGone({id, {}}, std::move(ended));
  }
  if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) {
    // Ended already; only its handle kept it findable.
    CloseHandle(process);
    return nullptr;
  }
  const UINT_PTR key = registry_->Add(std::move(ended));
  auto wait = std::make_unique<HandleWait>(registry_, key, window_.hwnd(), process);
  if (!wait->Register()) return nullptr;
  return wait;
}

// Every process of a name, awaited on the handles of those the list showed:
// when the last of them has ended the list is looked at again, for any of the
// name started since. Where no handle can be had, the list is looked at once
// a second instead.
class ProgramNameWait : public ProcessWait {
 public:
  ProgramNameWait(Win32ProcessEndWatch& watch, std::wstring name, std::function<void()> ended)
      : watch_(watch), name_(std::move(name)), ended_(std::move(ended)) {}

  // Waits on the processes of `now`, the list's latest look that shows some.
  void WaitOn(const std::vector<RunningProcess>& now) {
    for (const RunningProcess& process : now) {
      if (!IsProgramNamed(process.executable, name_)) continue;
      // One that ended since the look gives no wait: it counts as ended.
      if (auto wait = watch_.WaitForProcess(process.id, [this] { OneEnded(); }))
        waits_.push_back(std::move(wait));
    }
    if (waits_.empty()) poll_ = watch_.PollForName(name_, [this] { Tell(); });
  }

 private:
  void OneEnded() {
    if (++ended_count_ < waits_.size()) return;
    // A wait may be dropped from inside its own call.
    waits_.clear();
    ended_count_ = 0;
    const std::optional<std::vector<RunningProcess>> now = watch_.list_();
    if (!now) {
      // A list that could not be taken says nothing: look again in a second.
      poll_ = watch_.PollForName(name_, [this] { Tell(); });
      return;
    }
    if (!Awaited{0, name_}.RunsIn(*now)) {
      Tell();
      return;
    }
    WaitOn(*now);
  }
  // Last: the caller may drop this wait from inside the call.
  void Tell() {
    if (told_) return;
    told_ = true;
    const std::function<void()> ended = ended_;
    ended();
  }

  Win32ProcessEndWatch& watch_;
  std::wstring name_;
  std::function<void()> ended_;
  std::vector<std::unique_ptr<ProcessWait>> waits_;
  std::unique_ptr<ProcessWait> poll_;
  std::size_t ended_count_ = 0;
  bool told_ = false;
};

std::unique_ptr<ProcessWait> Win32ProcessEndWatch::WaitForProgram(const std::string& name,
                                                                  std::function<void()> ended) {
  const std::wstring wide = Utf8ToWide(name);
  const std::optional<std::vector<RunningProcess>> now = list_();
  if (!now || !Awaited{0, wide}.RunsIn(*now)) return nullptr;
  auto wait = std::make_unique<ProgramNameWait>(*this, wide, std::move(ended));
  wait->WaitOn(*now);
  return wait;
}

std::unique_ptr<ProcessWait> Win32ProcessEndWatch::PollForName(const std::wstring& name,
                                                               std::function<void()> ended) {
  return StartPolling({0, name}, std::move(ended));
}

std::unique_ptr<ProcessWait> Win32ProcessEndWatch::PollUntilGone(Awaited awaited,
                                                                 std::function<void()> ended) {
  const std::optional<std::vector<RunningProcess>> now = list_();
  if (!now || !awaited.RunsIn(*now)) return nullptr;
  return StartPolling(std::move(awaited), std::move(ended));
}

std::unique_ptr<ProcessWait> Win32ProcessEndWatch::StartPolling(Awaited awaited,
                                                                std::function<void()> ended) {
  const UINT_PTR key = registry_->Add(std::move(ended), std::move(awaited));
  auto wait = std::make_unique<PolledWait>(registry_, key, window_.hwnd());
  if (SetTimer(window_.hwnd(), key, kPollMilliseconds, nullptr) == 0) return nullptr;
  return wait;
}

bool Win32ProcessEndWatch::Handle(UINT message, WPARAM wparam) {
  const UINT_PTR key = wparam;
  if (message == kProcessEnded) {
    // A post that arrives after its wait was dropped finds nothing.
    if (registry_->Find(key) == nullptr) return true;
    if (const auto ended = registry_->Take(key)) ended();
    return true;
  }
  if (message == WM_TIMER) {
    Pending* pending = registry_->Find(key);
    if (pending == nullptr) {
      KillTimer(window_.hwnd(), key);
      return true;
    }
    const std::optional<std::vector<RunningProcess>> now = list_();
    // A list that could not be taken says nothing: look again next time.
    if (!now || pending->awaited.RunsIn(*now)) return true;
    KillTimer(window_.hwnd(), key);
    if (const auto ended = registry_->Take(key)) ended();
    return true;
  }
  return false;
}

}  // namespace kestrune

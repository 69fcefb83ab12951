#include "linux/services/process_exit_watch.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <climits>
#include <map>

namespace kestrune {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kLookAgainAfter{1000};

// One process, heard through its pidfd or, without one, asked once a second.
class OneProcessWait : public ProcessWait {
 public:
  static std::unique_ptr<OneProcessWait> Start(const ProcessTable& table,
                                               ProcessExitWatch::PidfdOpener open_pidfd,
                                               std::int64_t process_id,
                                               std::function<void()> ended) {
    if (process_id <= 0 || process_id > INT_MAX) return nullptr;
    const auto pid = static_cast<pid_t>(process_id);
    const int pidfd = open_pidfd(pid);
    const bool no_pidfds = pidfd < 0 && errno == ENOSYS;
    if (pidfd < 0 && !no_pidfds) return nullptr;  // no such process
    // Opened first, asked second: a process that ends in between makes its
    // pidfd readable, so no end goes unheard.
    if (!table.Runs(process_id)) {
      if (pidfd >= 0) ::close(pidfd);
      return nullptr;
    }
    auto wait = std::unique_ptr<OneProcessWait>(new OneProcessWait(std::move(ended)));
    if (pidfd >= 0) {
      wait->HearExit(pidfd);
    } else {
      wait->AskOnceASecond(table, pid);
    }
    return wait;
  }

  ~OneProcessWait() override {
    notifier_.reset();
    if (pidfd_ >= 0) ::close(pidfd_);
  }

 private:
  explicit OneProcessWait(std::function<void()> ended) : ended_(std::move(ended)) {}

  void HearExit(int pidfd) {
    pidfd_ = pidfd;
    notifier_ = std::make_unique<QSocketNotifier>(pidfd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
      notifier_->setEnabled(false);
      End();
    });
  }

  void AskOnceASecond(const ProcessTable& table, pid_t pid) {
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(kLookAgainAfter);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this, table, pid] {
      // kill(pid, 0) costs no file; the table is read only while it finds
      // the process, to tell a zombie from a live one.
      const bool exists = ::kill(pid, 0) == 0 || errno == EPERM;
      if (exists && table.Runs(pid)) return;
      timer_->stop();
      End();
    });
    timer_->start();
  }

  // The caller may destroy this wait from `ended`: nothing is touched after.
  void End() {
    if (!ended_) return;
    auto ended = std::move(ended_);
    ended_ = nullptr;
    ended();
  }

  std::function<void()> ended_;
  int pidfd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::unique_ptr<QTimer> timer_;
};

// Every process of one name: each heard on its own; once all have ended the
// table is read again, no sooner than a second after the last reading.
class ProgramWait : public ProcessWait {
 public:
  ProgramWait(const ProcessTable& table, ProcessExitWatch::PidfdOpener open_pidfd, std::string name,
              std::function<void()> ended)
      : table_(table), open_pidfd_(open_pidfd), name_(std::move(name)), ended_(std::move(ended)) {
    look_again_.setSingleShot(true);
    QObject::connect(&look_again_, &QTimer::timeout, &look_again_, [this] { LookAgain(); });
  }

  // False when no process of the name runs.
  bool WatchThoseRunning() {
    last_look_ = Clock::now();
    for (const std::int64_t process_id : table_.Named(name_)) {
      if (waits_.count(process_id)) continue;
      auto wait = OneProcessWait::Start(table_, open_pidfd_, process_id,
                                        [this, process_id] { OneEnded(process_id); });
      if (wait) waits_.emplace(process_id, std::move(wait));
    }
    return !waits_.empty();
  }

 private:
  void OneEnded(std::int64_t process_id) {
    // Destroyed later: this runs inside that wait's own event.
    ended_waits_.push_back(std::move(waits_.at(process_id)));
    waits_.erase(process_id);
    if (!waits_.empty()) return;
    const auto since = Clock::now() - last_look_;
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(kLookAgainAfter - since);
    look_again_.start(std::max(remaining, std::chrono::milliseconds(0)));
  }

  void LookAgain() {
    ended_waits_.clear();
    if (WatchThoseRunning() || !ended_) return;
    auto ended = std::move(ended_);
    ended_ = nullptr;
    ended();
  }

  ProcessTable table_;
  ProcessExitWatch::PidfdOpener open_pidfd_;
  std::string name_;
  std::function<void()> ended_;
  std::map<std::int64_t, std::unique_ptr<OneProcessWait>> waits_;
  std::vector<std::unique_ptr<OneProcessWait>> ended_waits_;
  Clock::time_point last_look_;
  QTimer look_again_;
};

}  // namespace

int ProcessExitWatch::OpenPidfd(pid_t process_id) {
  // A call of its own: the C library wraps it only from glibc 2.36 on.
  return static_cast<int>(::syscall(SYS_pidfd_open, process_id, 0));
}

ProcessExitWatch::ProcessExitWatch(ProcessTable table, PidfdOpener open_pidfd)
    : table_(std::move(table)), open_pidfd_(open_pidfd) {}

std::unique_ptr<ProcessWait> ProcessExitWatch::WaitForProcess(std::int64_t process_id,
                                                              std::function<void()> ended) {
  return OneProcessWait::Start(table_, open_pidfd_, process_id, std::move(ended));
}

std::unique_ptr<ProcessWait> ProcessExitWatch::WaitForProgram(const std::string& name,
                                                              std::function<void()> ended) {
  auto wait = std::make_unique<ProgramWait>(table_, open_pidfd_, name, std::move(ended));
  if (!wait->WatchThoseRunning()) return nullptr;
  return wait;
}

}  // namespace kestrune

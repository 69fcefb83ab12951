#include "tests/linux/power/dbus_mocks.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kestrune {
namespace {

// The interface on which python-dbusmock takes its control calls, next to the interfaces it
// imitates.
constexpr const char* kMockInterface = "org.freedesktop.DBus.Mock";

std::string TempPath(const char* stem) {
  // `mkstemp` replaces the six X's in place, so this has to be a writable array and not a pointer
  // to a literal.
  char path[] = "/tmp/kestrune-mock-XXXXXX";
  const int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  return std::string(path) + "-" + stem;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds returns true even with a
  // timeout of 0. A slow `done` can overrun the limit, as the time is looked at only between
  // calls.
  while (!done()) {
    if (timer.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

void Settle(int ms) {
  // The condition never holds, so this runs for the whole time, and the false result means
  // nothing.
  WaitUntil([] { return false; }, ms);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extra_env, int stdout_fd) {
  // The extra entries go before the inherited ones: a lookup that takes the first match, as
  // glibc's `getenv` does, then finds the private bus address even if the variable is also set
  // outside.
  std::vector<std::string> env(extra_env);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> env_ptrs;
  // The pointers lead into the strings of `env`, so that vector must not change from here until
  // the spawn has returned. The same holds for `args` below.
  for (std::string& entry : env) env_ptrs.push_back(entry.data());
  env_ptrs.push_back(nullptr);
  std::vector<std::string> args(argv);
  std::vector<char*> arg_ptrs;
  for (std::string& arg : args) arg_ptrs.push_back(arg.data());
  arg_ptrs.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // With the default of -1 the child keeps the stdout of the test.
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
  if (posix_spawnp(&pid_, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env_ptrs.data()) != 0) {
    // `pid_` is unspecified after a failed spawn; -1 makes `Started()` false and keeps the
    // destructor from signalling a foreign process.
    pid_ = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  // `kill` with -1 would signal every process the user may signal, and with 0 the test's own
  // group.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Reaps the child, and so returns only once it has ended; `~DbusMock` builds on that.
  waitpid(pid_, nullptr, 0);
}

std::unique_ptr<PrivateBus> PrivateBus::Start(const std::string& connection_name) {
  int address_pipe[2];
  if (pipe(address_pipe) != 0) return nullptr;
  auto daemon = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--config-file=" KESTRUNE_PRIVATE_BUS_CONFIG,
                               "--nofork", "--nopidfile", "--print-address=1"},
      std::vector<std::string>{}, address_pipe[1]);
  close(address_pipe[1]);
  std::string address;
  char c;
  while (daemon->Started() && read(address_pipe[0], &c, 1) == 1 && c != '\n') address += c;
  close(address_pipe[0]);
  if (address.empty()) return nullptr;
  return std::unique_ptr<PrivateBus>(new PrivateBus(std::move(daemon), address, connection_name));
}

PrivateBus::PrivateBus(std::unique_ptr<ChildProcess> daemon, std::string address, std::string name)
    : daemon_(std::move(daemon)),
      address_(std::move(address)),
      name_(std::move(name)),
      connection_(QDBusConnection::connectToBus(QString::fromStdString(address_),
                                                QString::fromStdString(name_))) {}

PrivateBus::~PrivateBus() {
  // Qt closes a named connection only when no `QDBusConnection` refers to it any more, so the
  // member lets go first. The daemon is ended after this body, when the members are destroyed.
  connection_ = QDBusConnection(QString());
  QDBusConnection::disconnectFromBus(QString::fromStdString(name_));
}

std::unique_ptr<DbusMock> DbusMock::Start(PrivateBus& bus, PrivateBus& other,
                                          const std::string& service,
                                          const std::vector<std::string>& arguments) {
  const std::string log_path = TempPath("calls.log");
  std::vector<std::string> argv{"/usr/bin/python3", "-m", "dbusmock", "-l", log_path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // `--system` puts the mock on the system bus, so `bus` is then the system bus and `other` the
  // session bus; without it the roles swap. `StartLogind` passes it, `StartOnSession` does not.
  const bool system = std::find(arguments.begin(), arguments.end(), "--system") != arguments.end();
  PrivateBus& system_bus = system ? bus : other;
  PrivateBus& session_bus = system ? other : bus;
  auto process = std::make_unique<ChildProcess>(
      argv, std::vector<std::string>{"DBUS_SYSTEM_BUS_ADDRESS=" + system_bus.Address(),
                                     "DBUS_SESSION_BUS_ADDRESS=" + session_bus.Address()});
  const QString name = QString::fromStdString(service);
  // Null when the connection to the bus failed.
  QDBusConnectionInterface* names = bus.Connection().interface();
  if (!process->Started() || !names ||
      !WaitUntil([names, &name] { return names->isServiceRegistered(name).value(); }, 10000)) {
    return nullptr;
  }
  return std::unique_ptr<DbusMock>(new DbusMock(bus, service, log_path, std::move(process)));
}

DbusMock::DbusMock(PrivateBus& bus, std::string service, std::string log_path,
                   std::unique_ptr<ChildProcess> process)
    : bus_(bus),
      service_(std::move(service)),
      log_path_(std::move(log_path)),
      process_(std::move(process)) {}

DbusMock::~DbusMock() {
  const QString name = QString::fromStdString(service_);
  QDBusConnectionInterface* names = bus_.Connection().interface();
  // Ended here and not with the members, because the wait below needs the process gone. A name
  // still registered would make the next `Start` return before its own mock is up.
  process_.reset();
  // The next test may start a mock under the same name.
  WaitUntil([names, &name] { return !names->isServiceRegistered(name).value(); }, 5000);
  std::remove(log_path_.c_str());
}

std::string DbusMock::Log() const {
  std::ifstream in(log_path_);
  std::stringstream text;
  // Read afresh on each call; a log that does not exist yet gives an empty string.
  text << in.rdbuf();
  return text.str();
}

bool DbusMock::WaitForLog(const std::string& text, int timeout_ms) const {
  // Searches the log from the start of the mock, so text left by an earlier call matches at once.
  return WaitUntil([this, &text] { return Log().find(text) != std::string::npos; }, timeout_ms);
}

QDBusMessage DbusMock::AddMethod(const std::string& path, const std::string& interface,
                                 const std::string& name, const std::string& in_signature,
                                 const std::string& out_signature, const std::string& code) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromStdString(service_), QString::fromStdString(path), kMockInterface, "AddMethod");
  call << QString::fromStdString(interface) << QString::fromStdString(name)
       << QString::fromStdString(in_signature) << QString::fromStdString(out_signature)
       << QString::fromStdString(code);
  // Blocks for the reply, so the method is in place on return; an error comes back as the
  // message's type.
  return bus_.Connection().call(call);
}

QDBusMessage DbusMock::AddProperty(const std::string& path, const std::string& interface,
                                   const std::string& name, const QVariant& value) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromStdString(service_), QString::fromStdString(path),
                                     kMockInterface, "AddProperty");
  // The wrapper sends the value as a D-Bus variant, not as its bare type.
  call << QString::fromStdString(interface) << QString::fromStdString(name)
       << QVariant::fromValue(QDBusVariant(value));
  return bus_.Connection().call(call);
}

}  // namespace kestrune

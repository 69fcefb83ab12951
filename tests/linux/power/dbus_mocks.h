#pragma once

#include <sys/types.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {

// A child process, ended with SIGTERM when this object goes.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
               int stdout_fd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// A bus daemon of its own, so that no test ever reaches the machine's real
// logind or desktop session; it activates none of the machine's services.
class PrivateBus {
 public:
  // Null when dbus-daemon is missing.
  static std::unique_ptr<PrivateBus> Start(const std::string& connection_name);
  ~PrivateBus();

  const std::string& Address() const { return address_; }
  QDBusConnection& Connection() { return connection_; }

 private:
  PrivateBus(std::unique_ptr<ChildProcess> daemon, std::string address, std::string name);

  std::unique_ptr<ChildProcess> daemon_;
  std::string address_;
  std::string name_;
  QDBusConnection connection_;
};

// python-dbusmock serving one service on a private bus, logging every call.
class DbusMock {
 public:
  // `arguments` follow "python3 -m dbusmock"; both buses are handed to it as
  // the system and the session bus. Null when the mock did not come up.
  static std::unique_ptr<DbusMock> Start(PrivateBus& bus, PrivateBus& other,
                                         const std::string& service,
                                         const std::vector<std::string>& arguments);
  ~DbusMock();

  // The mock's call log: one line per call, "<time> <Method> <args>".
  std::string Log() const;
  // Processes Qt events until the log holds `text` or `timeout_ms` passed.
  bool WaitForLog(const std::string& text, int timeout_ms = 5000) const;

  QDBusMessage AddMethod(const std::string& path, const std::string& interface,
                         const std::string& name, const std::string& in_signature,
                         const std::string& out_signature, const std::string& code);
  QDBusMessage AddProperty(const std::string& path, const std::string& interface,
                           const std::string& name, const QVariant& value);

 private:
  DbusMock(PrivateBus& bus, std::string service, std::string log_path,
           std::unique_ptr<ChildProcess> process);

  PrivateBus& bus_;
  std::string service_;
  std::string log_path_;
  std::unique_ptr<ChildProcess> process_;
};

// Processes Qt events until `done` or `timeout_ms` passed; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, int timeout_ms = 5000);
// Processes Qt events for a while, for checks that something did NOT happen.
void Settle(int ms = 300);

}  // namespace kestrune

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/linux/power/dbus_mocks.h"

namespace kestrune {

// Two private buses standing in for the system and the session bus, shared by
// the cases of one suite; each case starts the mock services it needs.
class BusFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    system_bus_ = PrivateBus::Start("kestrune-test-system");
    session_bus_ = PrivateBus::Start("kestrune-test-session");
  }
  static void TearDownTestSuite() {
    system_bus_.reset();
    session_bus_.reset();
  }
  void SetUp() override {
    if (!system_bus_ || !session_bus_) GTEST_SKIP() << "dbus-daemon is not available";
  }

  // The mock logind of the template, with its Can* answers from `parameters`.
  std::unique_ptr<DbusMock> StartLogind(const std::string& parameters = "{}") {
    auto mock = DbusMock::Start(*system_bus_, *session_bus_, "org.freedesktop.login1",
                                {"--system", "--template", "logind", "-p", parameters});
    if (!mock) ADD_FAILURE() << "python3-dbusmock did not start";
    return mock;
  }
  // A mock object of its own on the session bus.
  std::unique_ptr<DbusMock> StartOnSession(const std::string& service, const std::string& path,
                                           const std::string& interface) {
    auto mock = DbusMock::Start(*session_bus_, *system_bus_, service, {service, path, interface});
    if (!mock) ADD_FAILURE() << "python3-dbusmock did not start " << service;
    return mock;
  }

  static QDBusConnection& SystemBus() { return system_bus_->Connection(); }
  static QDBusConnection& SessionBus() { return session_bus_->Connection(); }

  static inline std::unique_ptr<PrivateBus> system_bus_;
  static inline std::unique_ptr<PrivateBus> session_bus_;
};

}  // namespace kestrune

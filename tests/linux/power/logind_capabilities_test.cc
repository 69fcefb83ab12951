/*
 * Checks how QtLogindCapabilities decides whether an action can be armed. For power actions it
 * puts the matching Can... question to logind, for the lock it looks up the session, and for a
 * user command it checks the command itself. The mock's methods are replaced to produce each
 * answer, and Of is then compared with the expected Availability. Of returns its result directly,
 * so these tests need no polling.
 */
#include <gtest/gtest.h>

#include "linux/services/qt_logind_capabilities.h"
#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";

class LogindCapabilitiesTest : public BusFixture {
 protected:
  QtLogindCapabilities Capabilities() {
    // The bus is passed as a function that returns the connection, not as a connection.
    return QtLogindCapabilities([] { return SystemBus(); });
  }
};

TEST_F(LogindCapabilitiesTest, EachAnswerOfLogindMapsOntoWhetherTheActionArms) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  const struct {
    const char* answer;
    Availability availability;
  } rows[] = {
      {"yes", Availability::kAvailable},
      {"challenge", Availability::kAfterPassword},
      {"na", Availability::kUnavailable},
      {"no", Availability::kUnavailable},
      // An answer newer logind may add is left to the request itself.
      {"maybe", Availability::kAvailable},
  };
  QtLogindCapabilities capabilities = Capabilities();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer);
    // Replaces the mock's method in each round while the capabilities object stays the same, so
    // the answer must be fetched again at each question. For the second row the mock's code
    // becomes "ret = 'challenge'".
    logind->AddMethod(kManagerPath, kManager, "CanHibernate", "", "s",
                      std::string("ret = '") + row.answer + "'");
    EXPECT_EQ(capabilities.Of(ActionKind::kHibernate), row.availability);
  }
}

TEST_F(LogindCapabilitiesTest, EachActionAsksItsOwnQuestion) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // The answers for power off and restart differ, so a mix-up of their questions would show in the
  // results.
  logind->AddMethod(kManagerPath, kManager, "CanPowerOff", "", "s", "ret = 'no'");
  logind->AddMethod(kManagerPath, kManager, "CanReboot", "", "s", "ret = 'challenge'");
  logind->AddMethod(kManagerPath, kManager, "CanSuspend", "", "s", "ret = 'na'");
  QtLogindCapabilities capabilities = Capabilities();
  EXPECT_EQ(capabilities.Of(ActionKind::kShutDown), Availability::kUnavailable);
  // A forced shutdown shares the CanPowerOff question, hence the same "no" as the plain one.
  EXPECT_EQ(capabilities.Of(ActionKind::kForcedShutDown), Availability::kUnavailable);
  EXPECT_EQ(capabilities.Of(ActionKind::kRestart), Availability::kAfterPassword);
  EXPECT_EQ(capabilities.Of(ActionKind::kSuspend), Availability::kUnavailable);
  EXPECT_EQ(capabilities.Of(ActionKind::kLogOff), Availability::kAvailable)
      << "logging off is not logind's to allow";
}

TEST_F(LogindCapabilitiesTest, WithNoLogindEveryActionArms) {
  QtLogindCapabilities capabilities = Capabilities();
  // Without an answer the power actions count as available, which leaves the outcome to the
  // request itself. Lock is the exception.
  EXPECT_EQ(capabilities.Of(ActionKind::kHibernate), Availability::kAvailable);
  EXPECT_EQ(capabilities.Of(ActionKind::kShutDown), Availability::kAvailable);
  EXPECT_EQ(capabilities.Of(ActionKind::kLock), Availability::kUnavailable)
      << "nothing else could lock the session";
}

TEST_F(LogindCapabilitiesTest, LockNeedsASessionLogindKnows) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // A session id given to the constructor is the one looked up. Without an id, as further down,
  // the lookup uses "auto", which logind resolves to the caller's own session.
  QtLogindCapabilities own_session([] { return SystemBus(); }, "c7");
  EXPECT_EQ(own_session.Of(ActionKind::kLock), Availability::kAvailable);
  EXPECT_NE(logind->Log().find(" GetSession \"c7\""), std::string::npos) << logind->Log();

  // Makes the lookup fail as it does for a process that belongs to no login session.
  logind->AddMethod(kManagerPath, kManager, "GetSession", "s", "o",
                    "raise dbus.exceptions.DBusException('no session', "
                    "name='org.freedesktop.login1.NoSessionForPID')");
  QtLogindCapabilities outside_a_session([] { return SystemBus(); });
  EXPECT_EQ(outside_a_session.Of(ActionKind::kLock), Availability::kUnavailable);
  EXPECT_NE(logind->Log().find(" GetSession \"auto\""), std::string::npos) << logind->Log();
}

TEST_F(LogindCapabilitiesTest, ACommandArmsWhenItCanRun) {
  UserCommand command{"/bin/echo", "hello"};
  // The command is captured by reference, so the edits below reach the existing object. The last
  // function stands in for the program lookup: it returns the path to run, or nothing when there
  // is no such program.
  QtLogindCapabilities capabilities([] { return SystemBus(); }, "", [&] { return command; },
                                    [](const std::string& program) -> std::optional<std::string> {
                                      if (program == "/bin/echo") return program;
                                      return std::nullopt;
                                    });
  EXPECT_EQ(capabilities.Of(ActionKind::kRunCommand), Availability::kAvailable);
  // The opening quote has no partner, so the arguments cannot be split, although the program
  // itself is still found.
  command.arguments = "\"open";
  EXPECT_EQ(capabilities.Of(ActionKind::kRunCommand), Availability::kUnavailable)
      << "read again at each question";
  command = {"/no/such/program", ""};
  EXPECT_EQ(capabilities.Of(ActionKind::kRunCommand), Availability::kUnavailable);
}

}  // namespace
}  // namespace kestrune

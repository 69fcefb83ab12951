/*
 * Checks how LogindPowerRequests turns each action into D-Bus calls, and what it does when they
 * fail. Suspend and hibernate first ask logind for permission; log off tries the desktop's session
 * manager before it ends the login session; a forced shutdown falls back to a plain one. Answers
 * arrive through the event loop, so a test starts its mocks, makes the request and polls the
 * mock's log or errors_. To show that a call was not made, it first waits for some other sign of
 * the end or lets the loop settle.
 */
#include "linux/power/logind_power_requests.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/action_table.h"
#include "core/base/outcome_log.h"
#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

// Counts the requests in place of switching a screen, so the test needs neither a display service
// nor an X server.
class RecordingDisplayPower : public DisplayPower {
 public:
  void EnterLowPower() override { ++requests; }
  DisplayRoute Route() override { return {"recorded", ""}; }
  int requests = 0;
};

constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";

class LogindPowerRequestsTest : public BusFixture {
 protected:
  // The object uses the fixture's display_ and errors_. The default id "c7" names the login
  // session outright; tests that pass "" make it ask logind for the session instead.
  LogindPowerRequests Requests(const std::string& session_id = "c7") {
    return LogindPowerRequests(SystemBus(), SessionBus(), display_, errors_, session_id);
  }
  bool WaitForError(const std::string& text) {
    return WaitUntil([this, &text] { return errors_.str().find(text) != std::string::npos; });
  }

  RecordingDisplayPower display_;
  std::ostringstream errors_;
};

struct PowerStateCase {
  const char* name;
  ActionKind kind;
  // Text to find in the mock's log: the method name followed by its arguments. True is logind's
  // "interactive" argument, which allows it to ask the user for a password.
  const char* call;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// by name; otherwise it would print the raw bytes of the struct.
void PrintTo(const PowerStateCase& c, std::ostream* out) {
  *out << c.name;
}

class PowerStateTest : public LogindPowerRequestsTest,
                       public ::testing::WithParamInterface<PowerStateCase> {};

TEST_P(PowerStateTest, AsksLogindInteractively) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  LogindPowerRequests requests = Requests();
  requests.Request(GetParam().kind);
  EXPECT_TRUE(logind->WaitForLog(GetParam().call)) << logind->Log();
  // By the time the call is in the log, a permission question before it has been answered too, so
  // an error from that step would already be here.
  EXPECT_EQ(errors_.str(), "");
}

// The last argument builds the end of each test name, such as
// Kinds/PowerStateTest.AsksLogindInteractively/Reboot. The names must therefore be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PowerStateTest,
    ::testing::Values(PowerStateCase{"Shutdown", ActionKind::kShutDown, " PowerOff True"},
                      PowerStateCase{"Reboot", ActionKind::kRestart, " Reboot True"},
                      PowerStateCase{"Suspend", ActionKind::kSuspend, " Suspend True"},
                      PowerStateCase{"Hibernate", ActionKind::kHibernate, " Hibernate True"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SleepCase {
  const char* name;
  // JSON passed to the logind mock when it starts, which sets its answers to the Can... questions.
  const char* parameters;
  bool suspend;  // else hibernate
  bool requested;
};

void PrintTo(const SleepCase& c, std::ostream* out) {
  *out << c.name;
}

class SleepPermissionTest : public LogindPowerRequestsTest,
                            public ::testing::WithParamInterface<SleepCase> {};

// Covers both sides of the permission step: "yes" and "challenge" must lead to the sleep call,
// "no" and "na" to an error and no call.
TEST_P(SleepPermissionTest, SleepsOnlyWhenLogindAnswersYesOrChallenge) {
  const SleepCase& c = GetParam();
  auto logind = StartLogind(c.parameters);
  ASSERT_TRUE(logind);
  LogindPowerRequests requests = Requests();
  requests.Request(c.suspend ? ActionKind::kSuspend : ActionKind::kHibernate);
  const std::string call = c.suspend ? " Suspend True" : " Hibernate True";
  if (c.requested) {
    EXPECT_TRUE(logind->WaitForLog(call)) << logind->Log();
  } else {
    // The refusal is the sign that logind's answer has been handled. Only after that, and some
    // time for a stray call, does the missing line in the log prove anything.
    EXPECT_TRUE(WaitForError("not possible")) << errors_.str();
    Settle();
    EXPECT_EQ(logind->Log().find(call), std::string::npos) << logind->Log();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SleepPermissionTest,
    ::testing::Values(SleepCase{"SuspendYes", R"({"CanSuspend": "yes"})", true, true},
                      SleepCase{"SuspendChallenge", R"({"CanSuspend": "challenge"})", true, true},
                      SleepCase{"SuspendNo", R"({"CanSuspend": "no"})", true, false},
                      SleepCase{"SuspendNa", R"({"CanSuspend": "na"})", true, false},
                      SleepCase{"HibernateChallenge", R"({"CanHibernate": "challenge"})", false,
                                true},
                      SleepCase{"HibernateNa", R"({"CanHibernate": "na"})", false, false},
                      // The answers are separate: no hibernation because suspend works.
                      SleepCase{"HibernateNoSuspendYes",
                                R"({"CanHibernate": "no", "CanSuspend": "yes"})", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogindPowerRequestsTest, ForcedShutdownSkipsInhibitors) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // The method is added by hand with one unsigned 64-bit argument. Its empty code makes the call
  // succeed, so no fallback is due.
  logind->AddMethod("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                    "PowerOffWithFlags", "t", "", "");
  LogindPowerRequests requests = Requests();
  requests.Request(ActionKind::kForcedShutDown);
  // 16 is logind's flag for skipping inhibitors, bit 4 of the flags argument.
  ASSERT_TRUE(logind->WaitForLog(" PowerOffWithFlags 16")) << logind->Log();
  Settle();
  // A plain PowerOff in the log would mean that the fallback ran in spite of the success.
  EXPECT_EQ(logind->Log().find("PowerOff True"), std::string::npos) << logind->Log();
}

TEST_F(LogindPowerRequestsTest, ForcedShutdownFallsBackWhenLogindLacksTheMethod) {
  auto logind = StartLogind();  // the template has no PowerOffWithFlags
  ASSERT_TRUE(logind);
  LogindPowerRequests requests = Requests();
  requests.Request(ActionKind::kForcedShutDown);
  EXPECT_TRUE(logind->WaitForLog(" PowerOff True")) << logind->Log();
  // The text stops after "Error." so that the test does not depend on which D-Bus error name the
  // mock's side gives for a missing method.
  EXPECT_NE(errors_.str().find("logind PowerOffWithFlags failed: org.freedesktop.DBus.Error."),
            std::string::npos)
      << errors_.str();
}

TEST_F(LogindPowerRequestsTest, ForcedShutdownFallsBackWhenLogindRejectsTheFlag) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // Here the method exists but raises an error. The fallback must not depend on the error being
  // "unknown method".
  logind->AddMethod("/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                    "PowerOffWithFlags", "t", "",
                    "raise dbus.exceptions.DBusException('Invalid flags parameter', "
                    "name='org.freedesktop.DBus.Error.InvalidArgs')");
  LogindPowerRequests requests = Requests();
  requests.Request(ActionKind::kForcedShutDown);
  EXPECT_TRUE(logind->WaitForLog(" PowerOff True")) << logind->Log();
  EXPECT_NE(errors_.str().find("org.freedesktop.DBus.Error.InvalidArgs: Invalid flags parameter"),
            std::string::npos)
      << errors_.str();
}

TEST_F(LogindPowerRequestsTest, ARefusedRequestIsWrittenWithItsErrorName) {
  // No logind on the bus at all.
  LogindPowerRequests requests = Requests();
  requests.Request(ActionKind::kShutDown);
  EXPECT_TRUE(WaitUntil([this] {
    return errors_.str().find(
               "logind PowerOff failed: org.freedesktop.DBus.Error.ServiceUnknown") !=
           std::string::npos;
  })) << errors_.str();

  // Emptied so that the next wait cannot match the text of the first failure. Suspend already
  // fails at its permission question, which is why the error names CanSuspend and not Suspend.
  errors_.str("");
  requests.Request(ActionKind::kSuspend);
  EXPECT_TRUE(WaitForError("logind CanSuspend failed: org.freedesktop.DBus.Error."))
      << errors_.str();
}

// A command that cannot start is told once, with the system's reason, and
// is final: the schedule does not try it again a second later.
TEST_F(LogindPowerRequestsTest, ACommandThatCannotStartIsRefusedForGoodAndToldOnce) {
  // The string returned by Start is the reason why the program did not start, so each attempt
  // fails here without a process being created.
  struct NoStart : ProgramStarter {
    std::optional<std::string> Start(const std::string&, const std::vector<std::string>&,
                                     Ended) override {
      return std::string("No such file or directory");
    }
  } starter;
  NoOutcomeLog log;
  // The functions supply the command and the path to run, and the second one returns the program
  // unchanged. The command therefore passes the lookup and fails only at the start. The starter
  // and the log are declared first and so outlive this object.
  CommandRequest command(
      [] {
        return UserCommand{"/opt/tools/backup.sh", ""};
      },
      [](const std::string& program) { return std::optional(program); }, starter, log);
  std::vector<std::string> refusals;
  // The command is handed over as a pointer, so it has to live as long as the requests do.
  LogindPowerRequests requests(
      SystemBus(), SessionBus(), display_, errors_, "c7",
      RequestOutcome{{},
                     [&refusals](ActionKind kind, const std::string& reason) {
                       // The refusal is recorded under the action's name from the action table,
                       // which gives the "command: " at the front of the expected text.
                       refusals.push_back(std::string(FindAction(kind)->command_name) + ": " +
                                          reason);
                     }},
      &command);
  // No waiting is needed: the failure is known when Request returns. The vector and the log are
  // compared as a whole, so a second report would fail the test.
  EXPECT_EQ(requests.Request(ActionKind::kRunCommand), RequestResult::kRefusedForGood);
  EXPECT_EQ(refusals,
            std::vector<std::string>{"command: /opt/tools/backup.sh: No such file or directory"});
  EXPECT_EQ(errors_.str(),
            "kestrune: command not started: /opt/tools/backup.sh: No such file or directory\n");
}

TEST_F(LogindPowerRequestsTest, ASlowAnswerLeavesTheEventLoopRunning) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // The mock answers the permission question only after two seconds, which opens a window in which
  // a blocking call would stop the timer.
  logind->AddMethod(kManagerPath, kManager, "CanSuspend", "", "s", "time.sleep(2); ret = 'yes'");
  LogindPowerRequests requests = Requests();
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
  timer.start(100);

  QElapsedTimer clock;
  clock.start();
  requests.Request(ActionKind::kSuspend);
  // Request must return long before the answer is there; half a second is well under the mock's
  // delay of two.
  EXPECT_LT(clock.elapsed(), 500);
  ASSERT_TRUE(logind->WaitForLog(" Suspend True")) << logind->Log() << errors_.str();
  // Blocked for the whole answer, the timer would have fired about once.
  EXPECT_GE(ticks, 10);
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(LogindPowerRequestsTest, AnAnswerAfterTheRequestsAreGoneRequestsNothing) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  logind->AddMethod(kManagerPath, kManager, "CanSuspend", "", "s", "time.sleep(1); ret = 'yes'");
  // The optional lets the test destroy the object at a chosen moment, while its question is still
  // open.
  std::optional<LogindPowerRequests> requests;
  requests.emplace(SystemBus(), SessionBus(), display_, errors_, "c7");
  requests->Request(ActionKind::kSuspend);
  // Makes sure that the question has reached logind before the object goes away; otherwise the
  // test might pass because nothing was sent.
  ASSERT_TRUE(logind->WaitForLog(" CanSuspend")) << logind->Log();
  requests.reset();
  // The mock answers after one second, so 1500 ms covers the arrival of the answer and leaves time
  // for a wrong follow-up call.
  Settle(1500);
  EXPECT_EQ(logind->Log().find(" Suspend True"), std::string::npos) << logind->Log();
  EXPECT_EQ(errors_.str(), "");
}

TEST_F(LogindPowerRequestsTest, LogOffWithoutASessionManagerEndsTheOwnLoginSession) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // No session manager runs on the session bus in this test, so log off is left with logind and
  // the id given here.
  LogindPowerRequests requests = Requests("c7");
  requests.Request(ActionKind::kLogOff);
  EXPECT_TRUE(logind->WaitForLog(" TerminateSession \"c7\"")) << logind->Log();
}

TEST_F(LogindPowerRequestsTest, LockLocksTheOwnLoginSession) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  LogindPowerRequests requests = Requests("c7");
  // The result is pending because the call has only been sent; logind's reply comes later.
  EXPECT_EQ(requests.Request(ActionKind::kLock), RequestResult::kPending);
  EXPECT_TRUE(logind->WaitForLog(" LockSession \"c7\"")) << logind->Log();
  // LockSessions is a different logind method, which would lock the sessions of other users as
  // well.
  EXPECT_EQ(logind->Log().find("LockSessions"), std::string::npos) << "never every session";
}

TEST_F(LogindPowerRequestsTest, WithoutASessionIdLogindNamesTheCallersSession) {
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  QDBusMessage add =
      QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                     "org.freedesktop.DBus.Mock", "AddSession");
  // Creates session "c9" in the mock, with its seat, user id, user name and active state.
  // GetSession returns only an object path, so the object behind it must exist for the id to be
  // read from it.
  add << QString("c9") << QString("seat0") << 1000u << QString("someone") << true;
  ASSERT_EQ(SystemBus().call(add).type(), QDBusMessage::ReplyMessage);
  // Only "auto" leads to the new session. Another argument gives "/", where no session id can be
  // read, so the test also checks what was asked.
  logind->AddMethod("/org/freedesktop/login1", "org.freedesktop.login1.Manager", "GetSession", "s",
                    "o",
                    "ret = dbus.ObjectPath('/org/freedesktop/login1/session/c9') "
                    "if args[0] == 'auto' else '/'");
  LogindPowerRequests requests = Requests("");
  requests.Request(ActionKind::kLogOff);
  EXPECT_TRUE(logind->WaitForLog(" TerminateSession \"c9\"")) << logind->Log();
  // Lock goes through the same lookup as log off and must arrive at the same id.
  requests.Request(ActionKind::kLock);
  EXPECT_TRUE(logind->WaitForLog(" LockSession \"c9\"")) << logind->Log();
}

struct UnknownSessionCase {
  const char* name;
  const char* get_session;  // mock code for GetSession; empty keeps the template's
  // The error line of the lookup step that fails, written in addition to the closing "log off
  // failed" line.
  const char* failure;
};

void PrintTo(const UnknownSessionCase& c, std::ostream* out) {
  *out << c.name;
}

class UnknownSessionTest : public LogindPowerRequestsTest,
                           public ::testing::WithParamInterface<UnknownSessionCase> {};

// When the own session cannot be determined, log off has to stop with an error and must not end
// some other session.
TEST_P(UnknownSessionTest, LogOffEndsNoSession) {
  const UnknownSessionCase& c = GetParam();
  auto logind = StartLogind();
  ASSERT_TRUE(logind);
  // Tests the first character, so an empty string leaves the template's GetSession in place.
  if (*c.get_session)
    logind->AddMethod(kManagerPath, kManager, "GetSession", "s", "o", c.get_session);
  LogindPowerRequests requests = Requests("");
  requests.Request(ActionKind::kLogOff);
  ASSERT_TRUE(WaitForError("kestrune: log off failed: the login session is unknown\n"))
      << errors_.str();
  EXPECT_NE(errors_.str().find(c.failure), std::string::npos) << errors_.str();
  // The final error is already written; this gives a TerminateSession sent in spite of it time to
  // reach the log.
  Settle();
  EXPECT_EQ(logind->Log().find("TerminateSession"), std::string::npos) << logind->Log();
}

// The two rows fail at successive steps: in the first GetSession itself raises an error, in the
// second it returns a path but reading the session's Id there fails.
INSTANTIATE_TEST_SUITE_P(
    Lookups, UnknownSessionTest,
    ::testing::Values(UnknownSessionCase{"NoSuchSession",
                                         "raise dbus.exceptions.DBusException('no session', "
                                         "name='org.freedesktop.login1.NoSessionForPID')",
                                         "kestrune: logind GetSession failed: "
                                         "org.freedesktop.login1.NoSessionForPID: no session\n"},
                      // The template names a session object it does not serve.
                      UnknownSessionCase{
                          "SessionWithoutObject", "",
                          "kestrune: logind session Id failed: org.freedesktop.DBus.Error."}),
    [](const auto& info) { return std::string(info.param.name); });

struct ManagerCase {
  const char* name;
  // The D-Bus types that the mock's logout method accepts: "u" for one unsigned number, "bb" for
  // two booleans, empty for no arguments.
  const char* in_signature;
  const char* call;
};

class SessionManagerLogoutTest : public LogindPowerRequestsTest,
                                 public ::testing::WithParamInterface<std::size_t> {};

// Each desktop gets its own logout call, and once that is answered the login session must not be
// ended through logind as well.
TEST_P(SessionManagerLogoutTest, AskedToLogOutWithoutAPrompt) {
  // Indexed like KnownSessionManagers().
  const ManagerCase cases[] = {
      {"GNOME", "u", " Logout 1"},          {"MATE", "u", " Logout 1"},
      {"Cinnamon", "u", " Logout 1"},       {"KDE", "", " logout"},
      {"Xfce", "bb", " Logout False True"}, {"LXQt", "", " logout"},
  };
  // The parameter indexes both KnownSessionManagers and the table above, so the rows must keep the
  // same order. With index 4, for instance, the manager has to be Xfce's and the expected call "
  // Logout False True".
  const SessionManagerLogout manager = KnownSessionManagers().at(GetParam());
  const ManagerCase& c = cases[GetParam()];
  SCOPED_TRACE(c.name);
  // Logind runs as well, though it should not be needed: without it, the check for a missing
  // TerminateSession would prove nothing.
  auto logind = StartLogind();
  auto desktop = StartOnSession(manager.service, manager.path, manager.interface);
  ASSERT_TRUE(logind && desktop);
  desktop->AddMethod(manager.path, manager.interface, manager.method, c.in_signature, "", "");

  LogindPowerRequests requests = Requests();
  requests.Request(ActionKind::kLogOff);
  EXPECT_TRUE(desktop->WaitForLog(c.call)) << desktop->Log() << errors_.str();
  Settle();
  EXPECT_EQ(logind->Log().find("TerminateSession"), std::string::npos);
}

// The end of the range is excluded, so the indexes are 0 to 5, one for each row of the table. A
// new session manager needs a new row and a higher end.
INSTANTIATE_TEST_SUITE_P(Desktops, SessionManagerLogoutTest, ::testing::Range<std::size_t>(0, 6));

TEST_F(LogindPowerRequestsTest, DisplayRequestGoesToTheDisplayPower) {
  LogindPowerRequests requests = Requests();
  requests.DisplayLowPower();
  // Checked without a wait: the request is passed straight to the display object and involves no
  // bus answer.
  EXPECT_EQ(display_.requests, 1);
}

}  // namespace
}  // namespace kestrune

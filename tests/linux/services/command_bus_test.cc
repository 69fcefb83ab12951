/*
 * Drives CommandBusService over a private session bus, through CommandBusClient, raw method calls
 * and command line tools, and checks what reaches the recording target and what comes back to the
 * caller. The bus is shared by the whole suite, while the caller's connection, the target and the
 * clock are new for each test. Service and caller sit on separate connections but in one thread,
 * so waiting for an answer has to keep the event loop running. The bus name belongs to one service
 * at a time, and a test that starts another must first let go of the one before.
 */
#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <memory>
#include <vector>

#include "core/commands/help_text.h"
#include "core/commands/status_text.h"
#include "linux/services/command_bus_client.h"
#include "linux/services/command_bus_names.h"
#include "linux/services/command_bus_service.h"
#include "tests/linux/power/dbus_mocks.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_command_target.h"

namespace kestrune {

// Outside the unnamed namespace, where moc can name it.
class SignalRecorder : public QObject {
  Q_OBJECT
 public slots:
  // The test connects to this slot by its text, Record(QString); Qt drops the const reference when
  // it normalizes a signature, so the two match.
  void Record(const QString& status) { seen.push_back(status); }

 public:
  std::vector<QString> seen;
};

namespace {

// Replies that tell the two commands apart from the defaults.
RecordingCommandTarget RepliesOfItsOwn() {
  // arm_reply keeps its default, which the tests see as "armed".
  RecordingCommandTarget target;
  target.postpone_reply = CommandReply::Ok("postponed");
  target.stop_reply = CommandReply::Ok("stopped");
  return target;
}

// One private session bus; the program's service on one connection, callers
// on another, as a second process would be.
class CommandBusTest : public ::testing::Test {
 protected:
  // bus_ stays null when no daemon could be started, and SetUp then skips the test.
  static void SetUpTestSuite() { bus_ = PrivateBus::Start("kestrune-command-bus"); }
  static void TearDownTestSuite() { bus_.reset(); }

  void SetUp() override {
    // A skip here returns from SetUp and the test's body does not run, but TearDown still does,
    // with caller_ null.
    if (!bus_) GTEST_SKIP() << "dbus-daemon is not available";
    caller_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
        QString::fromStdString(bus_->Address()), "kestrune-command-caller"));
    ASSERT_TRUE(caller_->isConnected());
  }
  void TearDown() override {
    // Qt closes a connection once the last QDBusConnection object referring to it is gone, so this
    // one is dropped before the name is given up.
    caller_.reset();
    QDBusConnection::disconnectFromBus("kestrune-command-caller");
  }

  // The caller owns the service, and with it decides how long the bus name is held. A name still
  // held by an earlier service would make Register fail here.
  std::unique_ptr<CommandBusService> StartService() {
    auto service = std::make_unique<CommandBusService>(bus_->Connection(), target_, clock_);
    EXPECT_TRUE(service->Register());
    return service;
  }

  // A call as busctl or gdbus makes it.
  QDBusMessage Call(const QString& method, const QList<QVariant>& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kCommandBusService, kCommandBusPath,
                                                       kCommandBusInterface, method);
    call.setArguments(arguments);
    // BlockWithGui runs the event loop during the wait. With a plain block the service, which
    // lives in this same thread, could not answer, and the call would run into its timeout of 5000
    // ms.
    return caller_->call(call, QDBus::BlockWithGui, 5000);
  }

  static inline std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<QDBusConnection> caller_;
  RecordingCommandTarget target_ = RepliesOfItsOwn();
  // Fixed at 22:00 on 16 December 2026, so that a bare clock time such as 23:30 resolves to a
  // known date.
  FakeClock clock_{2026, 12, 16, 22, 0, 0};
};

TEST_F(CommandBusTest, EachCommandReachesTheProgramAndItsAnswerComesBack) {
  const auto service = StartService();
  CommandBusClient client(*caller_);

  // No date is given: at 22:00 the next 23:30 is still on the 16th, which is the moment expected
  // in the order below. The action, both flags and the weekday bits have to cross the bus
  // unchanged.
  EXPECT_EQ(client.Send(ArmCommand{MomentRequest{std::nullopt, 23, 30, 0}, ActionKind::kSuspend,
                                   true, true, WeekdaySet::FromBits(0x15)}),
            CommandReply::Ok("armed"));
  // 10000 minutes is the largest countdown accepted. The empty options have to arrive as unset,
  // not as some default, which the comparison of the whole order checks.
  EXPECT_EQ(client.Send(ArmCommand{CountdownRequest{10000}, {}, {}, {}}),
            CommandReply::Ok("armed"));
  // A fatal check, since the lines after it index into the list.
  ASSERT_EQ(target_.arms.size(), 2u);
  EXPECT_EQ(target_.arms[0],
            (ArmOrder{EncodeDateTime(2026, 12, 16, 23, 30, 0), std::nullopt, ActionKind::kSuspend,
                      true, true, WeekdaySet::FromBits(0x15)}));
  EXPECT_EQ(target_.arms[1], (ArmOrder{std::nullopt, 10000, {}, {}, {}}));

  Condition process;
  process.process_id = 4242;
  Condition quiet;
  quiet.kind = ConditionKind::kQuiet;
  quiet.minutes = 10;
  quiet.cpu_percent = 5;
  quiet.disk_megabytes_per_second = 2;
  Condition playback;
  playback.kind = ConditionKind::kPlaybackEnded;
  // Three kinds of condition in one order. Comparing the whole list shows that their sequence is
  // kept and that fields left alone here are not filled in on the way.
  const Conditions conditions{process, quiet, playback};
  EXPECT_EQ(client.Send(ArmCommand{ConditionRequest{conditions}, ActionKind::kLogOff, {}, {}}),
            CommandReply::Ok("armed"));
  ASSERT_EQ(target_.arms.size(), 3u);
  EXPECT_EQ(target_.arms[2].conditions, conditions);
  EXPECT_EQ(target_.arms[2].action, ActionKind::kLogOff);
  target_.arms.pop_back();

  // The target answers with whatever reply is set here. A refusal travels as a D-Bus error, and
  // the client has to turn it back into an equal reply, with the non-ASCII text intact.
  target_.arm_reply = CommandReply::Refused("设定的时间已经过去");
  EXPECT_EQ(client.Send(ArmCommand{MomentRequest{CivilDate{2020, 1, 1}, 0, 0, 0}, {}, {}, {}}),
            target_.arm_reply);

  EXPECT_EQ(client.Send(PostponeCommand{5}), CommandReply::Ok("postponed"));
  EXPECT_EQ(target_.postpones, std::vector<int>{5});
  EXPECT_EQ(client.Send(StopCommand{}), CommandReply::Ok("stopped"));
  EXPECT_EQ(target_.stops, 1);

  // The values fit together: from 22:00 to 23:30 is 90 minutes, or 5400 seconds.
  target_.status.armed = true;
  target_.status.action = ActionKind::kHibernate;
  target_.status.target = EncodeDateTime(2026, 12, 16, 23, 30, 0);
  target_.status.seconds_left = 5400;
  // The flag picks the form of the answer: true gives the JSON text, false the plain one.
  EXPECT_EQ(client.Send(StatusCommand{true}), CommandReply::Ok(StatusJson(target_.status)));
  EXPECT_EQ(client.Send(StatusCommand{false}), CommandReply::Ok(StatusPlain(target_.status)));
}

// A program still starting holds the name and answers every command "busy"
// (exit code 4) without touching anything; once served, commands go through.
TEST_F(CommandBusTest, BeforeItServesTheProgramAnswersBusy) {
  // Built without a target, the service can take the name but has nothing to pass commands to
  // until Serve is called.
  CommandBusService service(bus_->Connection(), clock_);
  ASSERT_TRUE(service.Register());
  CommandBusClient client(*caller_);
  const CommandReply busy{kExitBusy, kBusyText};
  EXPECT_EQ(client.Send(StatusCommand{true}), busy);
  EXPECT_EQ(client.Send(ArmCommand{CountdownRequest{5}, {}, {}, {}}), busy);
  EXPECT_EQ(client.Send(StopCommand{}), busy);
  // Arguments are checked before the busy state, so 0 minutes is answered as invalid input even
  // now.
  EXPECT_EQ(Call("Postpone", {0u}).errorName(), "org.freedesktop.DBus.Error.InvalidArgs")
      << "bad input is still named as such";
  EXPECT_TRUE(target_.arms.empty());
  EXPECT_EQ(target_.stops, 0);

  // The service keeps its name and connection, so the same client gets through without being built
  // again.
  service.Serve(target_);
  EXPECT_EQ(client.Send(StopCommand{}), CommandReply::Ok("stopped"));
  EXPECT_EQ(target_.stops, 1);
}

TEST_F(CommandBusTest, NoServiceIsNotRunningAndASecondProgramCannotTakeTheName) {
  CommandBusClient client(*caller_);
  // An empty optional means that nobody holds the name, which a caller can tell from a program
  // that answered with a refusal.
  EXPECT_EQ(client.Send(StatusCommand{}), std::nullopt);
  {
    const auto first = StartService();
    RecordingCommandTarget other_target;
    // The second program's service, on a connection of its own.
    QDBusConnection second = QDBusConnection::connectToBus(QString::fromStdString(bus_->Address()),
                                                           "kestrune-command-second");
    {
      // The inner block ends this service before its connection is closed below.
      CommandBusService second_service(second, other_target, clock_);
      EXPECT_FALSE(second_service.Register());
    }
    QDBusConnection::disconnectFromBus("kestrune-command-second");
    // The failed attempt must not disturb the first program: the command still arrives there, and
    // the second target sees nothing.
    EXPECT_TRUE(client.Send(StopCommand{}).has_value());
    EXPECT_EQ(target_.stops, 1);
    EXPECT_EQ(other_target.stops, 0);
  }
  // The name goes with the service.
  EXPECT_TRUE(
      WaitUntil([&] { return !caller_->interface()->isServiceRegistered(kCommandBusService); }));
  // With the name gone the command has no receiver, so the count of stops stays at 1.
  EXPECT_EQ(client.Send(StopCommand{}), std::nullopt);
  EXPECT_EQ(target_.stops, 1);
}

TEST_F(CommandBusTest, ScriptsCallTheMethodsDirectlyAndBadArgumentsChangeNothing) {
  const auto service = StartService();
  // gdbus sends numbers as int32, busctl as the signature says.
  QVariantMap gdbus_style{{"in", 30}, {"action", "logoff"}, {"warn", true}};
  // The map goes out as one argument of type a{sv}, with 30 as an int32 inside it.
  QDBusMessage reply = Call("Arm", {gdbus_style});
  EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  // The plain literal is sent as an int32 and 30u as a uint32; both have to be accepted, which
  // leaves two postpones in the target.
  EXPECT_EQ(Call("Postpone", {30}).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(Call("Postpone", {30u}).type(), QDBusMessage::ReplyMessage);
  ASSERT_EQ(target_.arms.size(), 1u);
  // "repeat" was not in the map, so the last field stays unset instead of becoming false.
  EXPECT_EQ(target_.arms[0], (ArmOrder{std::nullopt, 30, ActionKind::kLogOff, true, {}}));

  // Each row is one call with the exact message it must produce. Some rows have the right type but
  // a bad value, such as "in" with 0; others a wrong type inside the map, such as "in" with the
  // string "30", which is not converted. Where the argument itself has the wrong type, the message
  // quotes the D-Bus signature received: "s" for a string, and an empty one for Status without
  // arguments.
  const struct {
    QString method;
    QList<QVariant> arguments;
    QString message;
  } bad[] = {
      {"Arm", {QVariantMap{{"in", 0}}}, "Arm: \"in\": an integer, whole minutes from 1 to 10000"},
      {"Arm",
       {QVariantMap{{"in", "30"}}},
       "Arm: \"in\": an integer, whole minutes from 1 to 10000"},
      {"Arm",
       {QVariantMap{{"in", 5}, {"at", "10:00"}}},
       "Arm: give one of the options \"at\" and \"in\""},
      {"Arm",
       {QVariantMap{{"at", "25:00"}}},
       "Arm: \"at\": a string, HH:MM[:SS] or \"YYYY-MM-DD HH:MM[:SS]\" (or "
       "YYYY-MM-DDTHH:MM[:SS]), local time"},
      {"Arm", {QVariantMap{{"in", 5}, {"warn", "yes"}}}, "Arm: \"warn\": a boolean"},
      {"Arm",
       {QVariantMap{{"at", "7:00"}, {"repeat", true}, {"days", "weekdays"}}},
       QString("Arm: \"days\": a string, ") + kAcceptedDays},
      {"Arm",
       {QVariantMap{{"at", "7:00"}, {"repeat", true}, {"days", 31}}},
       QString("Arm: \"days\": a string, ") + kAcceptedDays},
      {"Arm",
       {QVariantMap{{"in", 5}, {"force", true}}},
       "Arm: unknown option \"force\"; accepted: at, in, action, warn, repeat, days, "
       "when-exits, when-idle, when-quiet, cpu, net, disk, when-playback-ends"},
      {"Arm", {QVariantMap{{"when-idle", 0}}}, "Arm: \"when-idle\": whole minutes from 1 to 1440"},
      {"Arm",
       {QVariantMap{{"when-idle", "5"}}},
       "Arm: \"when-idle\": an integer, whole minutes from 1 to 1440"},
      {"Arm",
       {QVariantMap{{"when-exits", true}}},
       "Arm: \"when-exits\": a string, a process id or an executable's name"},
      {"Arm",
       {QVariantMap{{"when-playback-ends", false}}},
       "Arm: \"when-playback-ends\": the boolean true"},
      {"Arm",
       {QVariantMap{{"when-quiet", 5}}},
       "Arm: when-quiet needs one or more of cpu, net and disk"},
      {"Arm",
       {QVariantMap{{"in", 5}, {"when-idle", 5}}},
       "Arm: the options \"at\" and \"in\" take no conditions"},
      {"Arm", {QString("--in 5")}, "Arm: arguments of the wrong type \"s\""},
      {"Postpone", {0u}, "Postpone: whole minutes from 1 to 10000"},
      {"Postpone", {QString("5")}, "Postpone: arguments of the wrong type \"s\""},
      {"Status", {}, "Status: arguments of the wrong type \"\""},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.message.toStdString());
    const QDBusMessage error = Call(c.method, c.arguments);
    EXPECT_EQ(error.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs");
    EXPECT_EQ(error.errorMessage().toStdString(), c.message.toStdString());
  }
  // Still the one order and the two postpones from the valid calls above, so no row got as far as
  // the target.
  EXPECT_EQ(target_.arms.size(), 1u);
  EXPECT_EQ(target_.postpones.size(), 2u);

  // A process id may come as a number, the way busctl sends "u 4242".
  EXPECT_EQ(Call("Arm", {QVariantMap{{"when-exits", 4242u}}}).type(), QDBusMessage::ReplyMessage);
  ASSERT_EQ(target_.arms.size(), 2u);
  // A number ends up in process_id, while a name such as "ffmpeg" below goes to program_name.
  EXPECT_EQ((*target_.arms[1].conditions)[0].process_id, 4242);
  // Taken out again so that the next order is once more at index 1.
  target_.arms.pop_back();
  // QVariantMap sorts by key, which puts "when-playback-ends" before "when-quiet". The order
  // checked below is process, quiet, playback, so it does not follow the map. The numbers are
  // signed for "when-quiet" and unsigned for "net", and both are read.
  QVariantMap conditions{{"when-exits", "ffmpeg"},
                         {"when-quiet", 10},
                         {"net", 50u},
                         {"when-playback-ends", true},
                         {"action", "suspend"}};
  reply = Call("Arm", {conditions});
  EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  ASSERT_EQ(target_.arms.size(), 2u);
  ASSERT_TRUE(target_.arms[1].conditions);
  ASSERT_EQ(target_.arms[1].conditions->size(), 3u);
  EXPECT_EQ((*target_.arms[1].conditions)[0].program_name, "ffmpeg");
  EXPECT_EQ((*target_.arms[1].conditions)[1].network_kilobytes_per_second, 50);
  EXPECT_EQ((*target_.arms[1].conditions)[2].kind, ConditionKind::kPlaybackEnded);
  EXPECT_EQ(target_.arms[1].action, ActionKind::kSuspend);
  // A method the interface lacks gets an error of its own, distinct from bad arguments.
  EXPECT_EQ(Call("Reboot").errorName().toStdString(), "org.freedesktop.DBus.Error.UnknownMethod");
}

// The calls the README shows, made by the real tools.
// A second start of the program asks the running one to show its window.
TEST_F(CommandBusTest, ShowBringsTheWindowBackOnlyWhenItIsOffScreen) {
  bool on_screen = false;
  int shown = 0;
  // Stands in for the window: it returns true when it had to bring the window up and false when
  // that was on screen already. It refers to the two locals above, which are declared before the
  // service and so outlive it.
  auto service = std::make_unique<CommandBusService>(bus_->Connection(), target_, clock_, [&] {
    if (on_screen) return false;
    ++shown;
    on_screen = true;
    return true;
  });
  ASSERT_TRUE(service->Register());
  QDBusMessage reply = Call("Show");
  // Checked first because value(0) of an error reply would not hold the answer as a boolean.
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(reply.arguments().value(0).toBool());
  // The first call set on_screen, so the second reports false and shown stays at 1.
  EXPECT_FALSE(Call("Show").arguments().value(0).toBool()) << "on screen already";
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Call("Show", {true}).errorName().toStdString(),
            "org.freedesktop.DBus.Error.InvalidArgs");
  EXPECT_TRUE(target_.arms.empty() && target_.postpones.empty() && target_.stops == 0)
      << "no command reaches the schedule";
  // The name has to be released before StartService can register it again.
  service.reset();

  // A service that cannot show anything says so.
  service = StartService();
  // StartService passes no function for showing a window, and the answer is then a plain false
  // instead of an error.
  EXPECT_FALSE(Call("Show").arguments().value(0).toBool());
}

TEST_F(CommandBusTest, TheDocumentedBusctlAndGdbusCallsWork) {
  const auto service = StartService();
  // Returns the exit code with both output streams joined, since the tools print replies to
  // standard output and errors to standard error. bus_ is static, so the lambda needs no capture
  // to use it.
  auto run = [](const QString& program, const QStringList& arguments) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points busctl --user and gdbus --session at the private bus instead of the session bus of
    // whoever runs the test.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromStdString(bus_->Address()));
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    // The service answers from this thread's event loop.
    WaitUntil([&] { return tool.state() == QProcess::NotRunning; }, 20000);
    return std::make_pair(tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput() +
                                                             tool.readAllStandardError())
                                               .toStdString());
  };
  if (QStandardPaths::findExecutable("busctl").isEmpty() ||
      QStandardPaths::findExecutable("gdbus").isEmpty()) {
    GTEST_SKIP() << "busctl or gdbus is not installed";
  }
  // After the signature a{sv} comes the number of entries, 2, and then key, type and value for
  // each: "in" u 30 and "action" s suspend.
  const auto armed =
      run("busctl", {"--user", "call", kCommandBusService, kCommandBusPath, kCommandBusInterface,
                     "Arm", "a{sv}", "2", "in", "u", "30", "action", "s", "suspend"});
  EXPECT_EQ(armed.first, 0) << armed.second;
  // busctl prints the type before the value, here s for a string.
  EXPECT_EQ(armed.second, "s \"armed\"\n");
  ASSERT_EQ(target_.arms.size(), 1u);
  EXPECT_EQ(target_.arms[0], (ArmOrder{std::nullopt, 30, ActionKind::kSuspend, {}, {}}));

  // The refusal comes from this prepared reply; the call below checks how it looks to a script: a
  // failing exit code, the error's name and the text.
  target_.arm_reply = CommandReply::Refused("设定的时间已经过去");
  const auto refused =
      run("gdbus",
          {"call", "--session", "--dest", kCommandBusService, "--object-path", kCommandBusPath,
           "--method", QString(kCommandBusInterface) + ".Arm", "{'at': <'2020-01-01 00:00'>}"});
  EXPECT_NE(refused.first, 0);
  EXPECT_NE(refused.second.find("org.example.kestrune.Kestrune1.Error.Refused"), std::string::npos)
      << refused.second;
  EXPECT_NE(refused.second.find("设定的时间已经过去"), std::string::npos) << refused.second;

  const auto status = run(
      "gdbus", {"call", "--session", "--dest", kCommandBusService, "--object-path", kCommandBusPath,
                "--method", QString(kCommandBusInterface) + ".Status", "true"});
  EXPECT_EQ(status.first, 0);
  // gdbus prints the reply as a tuple, and one with a single element is written with a comma
  // before the closing bracket.
  EXPECT_EQ(status.second, "('" + StatusJson(target_.status) + "',)\n");
}

TEST_F(CommandBusTest, IntrospectionDescribesTheInterfaceAndStateChangedCarriesTheStatus) {
  const auto service = StartService();
  // Built by hand because Call addresses the program's own interface, not the standard one for
  // introspection.
  QDBusMessage introspect = QDBusMessage::createMethodCall(
      kCommandBusService, kCommandBusPath, "org.freedesktop.DBus.Introspectable", "Introspect");
  const QDBusMessage xml = caller_->call(introspect, QDBus::BlockWithGui, 5000);
  ASSERT_EQ(xml.type(), QDBusMessage::ReplyMessage);
  const QString text = xml.arguments().at(0).toString();
  // Looks for fragments, so the layout of the XML and the order of its elements may change without
  // failing the test.
  for (const char* part :
       {"<interface name=\"org.example.kestrune.Kestrune1\">", "<method name=\"Arm\">",
        "type=\"a{sv}\"", "<method name=\"Postpone\">", "<method name=\"Stop\">",
        "<method name=\"Status\">", "<signal name=\"StateChanged\">"}) {
    EXPECT_TRUE(text.contains(part)) << part;
  }

  SignalRecorder recorder;
  // Connected before the notice goes out, since a signal is not kept for listeners that come
  // later.
  ASSERT_TRUE(caller_->connect(kCommandBusService, kCommandBusPath, kCommandBusInterface,
                               "StateChanged", &recorder, SLOT(Record(QString))));
  // Set before the notice, because the signal has to carry the status as it is now, in the same
  // JSON form that the Status method gives.
  target_.status.action = ActionKind::kRestart;
  service->NotifyStateChanged();
  // The signal arrives through the event loop, so the test has to let it run before looking at the
  // recorder.
  ASSERT_TRUE(WaitUntil([&] { return !recorder.seen.empty(); }));
  EXPECT_EQ(recorder.seen,
            std::vector<QString>{QString::fromStdString(StatusJson(target_.status))});
}

}  // namespace
}  // namespace kestrune

#include "command_bus_test.moc"

/*
 * Runs DesktopNotifications against a python3-dbusmock notification daemon on the fixture's
 * session bus. Show leads to a capability query and then a Notify call, which the tests read back
 * from the mock's log. ShownId turns non-zero once the service's answer has been handled, so a
 * test waits for that before it emits signals carrying the id. Those signals travel back through
 * the bus and the event loop to the callbacks, which record them in actions_ and closed_. Where a
 * test expects that nothing happens, it lets the loop settle first.
 */
#include "linux/services/desktop_notifications.h"

#include <gtest/gtest.h>

#include <QDBusVariant>
#include <sstream>
#include <vector>

#include "tests/linux/power/bus_fixture.h"

namespace kestrune {
namespace {

// The strings are title, body and then the captions for postpone, cancel and open, in that order.
// The expected Notify line bears this out: the third string is paired with "postpone" and the last
// one with "default".
Notice SomeNotice() {
  return Notice{"将在 23:30 关机", "请注意保存尚未保存的文件...", "推迟10分钟", "取消", "显示"};
}

class DesktopNotificationsTest : public BusFixture {
 protected:
  std::unique_ptr<DbusMock> StartServer(const std::string& capabilities) {
    // The capabilities are pasted into the JSON unescaped, so they must hold no quote or
    // backslash. Several are given in one string separated by spaces, as in "body actions".
    auto mock = DbusMock::Start(*session_bus_, *system_bus_, DesktopNotifications::kService,
                                {"--template", "notification_daemon", "-p",
                                 "{\"capabilities\": \"" + capabilities + "\"}"});
    // ADD_FAILURE marks the test as failed but does not leave it. The null pointer still goes back
    // to the caller, whose ASSERT_TRUE ends the test.
    if (!mock) ADD_FAILURE() << "python3-dbusmock did not start the notification daemon";
    return mock;
  }

  // What the service sends when the user acts on the notice or closes it.
  void Emit(const char* name, const QVariantList& arguments, const char* signature) {
    // The mock itself is asked to send the signal, so it comes from the connection that owns the
    // service name, as a real daemon's would.
    QDBusMessage call =
        QDBusMessage::createMethodCall(DesktopNotifications::kService, DesktopNotifications::kPath,
                                       "org.freedesktop.DBus.Mock", "EmitSignal");
    // The values go to the mock as an array of variants, and the signature tells it which D-Bus
    // types to send them out with: "us" needs a uint followed by a string.
    QVariantList wrapped;
    for (const QVariant& argument : arguments)
      wrapped << QVariant::fromValue(QDBusVariant(argument));
    call << DesktopNotifications::kInterface << name << signature << wrapped;
    // A reply only means that the mock took the order; the notifier sees the signal later, when
    // the event loop runs. A failed ASSERT_EQ returns from Emit alone, and the calling test
    // carries on.
    ASSERT_EQ(SessionBus().call(call).type(), QDBusMessage::ReplyMessage);
  }

  // The callbacks capture the fixture, so the notifier must not outlive it. The tests keep the
  // pointer in a local variable for that reason.
  std::unique_ptr<DesktopNotifications> MakeNotifier() {
    return std::make_unique<DesktopNotifications>(
        SessionBus(),
        NoticeCallbacks{[this](NoticeAction action) { actions_.push_back(action); },
                        [this] { ++closed_; }},
        log_);
  }

  std::vector<NoticeAction> actions_;
  int closed_ = 0;
  std::ostringstream log_;
};

TEST_F(DesktopNotificationsTest, NotifiesWithActionsWhereTheServiceOffersThem) {
  auto server = StartServer("body actions");
  ASSERT_TRUE(server);
  auto notifier = MakeNotifier();
  notifier->Show(SomeNotice());
  // Zero means that no notice is shown. Once the id is there the Notify call has been answered, so
  // the log read next is sure to contain it.
  ASSERT_TRUE(WaitUntil([&] { return notifier->ShownId() != 0; }));
  const std::string log = server->Log();
  // The 0 after the program name is the id to replace, which here asks for a new notice. Actions
  // are a flat list of key and caption pairs: "default" with "显示", "postpone" with "推迟10分钟",
  // "cancel" with "取消".
  EXPECT_NE(log.find("Notify \"Kestrune\" 0 \"kestrune\" \"将在 23:30 关机\" "
                     "\"请注意保存尚未保存的文件...\" [\"default\", \"显示\", "
                     "\"postpone\", \"推迟10分钟\", \"cancel\", \"取消\"]"),
            std::string::npos)
      << log;

  const struct {
    const char* key;
    NoticeAction action;
  } keys[] = {{"postpone", NoticeAction::kPostpone},
              {"cancel", NoticeAction::kCancel},
              {"default", NoticeAction::kOpen}};
  // Clearing actions_ in each round means the comparison with a one-element vector fails on a
  // leftover from the round before as well as on a wrong action.
  for (const auto& key : keys) {
    actions_.clear();
    Emit("ActionInvoked", {uint{notifier->ShownId()}, QString(key.key)}, "us");
    ASSERT_TRUE(WaitUntil([&] { return !actions_.empty(); })) << key.key;
    EXPECT_EQ(actions_, std::vector<NoticeAction>{key.action}) << key.key;
  }
  // Another program's notice, and keys this one never offered.
  actions_.clear();
  Emit("ActionInvoked", {uint{notifier->ShownId() + 1}, QString("cancel")}, "us");
  Emit("ActionInvoked", {uint{notifier->ShownId()}, QString("other")}, "us");
  // There is no event to wait for when nothing should happen, so the loop gets time to deliver
  // both signals before the empty list counts as proof.
  Settle();
  EXPECT_TRUE(actions_.empty());
  EXPECT_TRUE(log_.str().empty()) << log_.str();
}

TEST_F(DesktopNotificationsTest, ANoticeWithoutCaptionsOffersNoPostponeOrCancel) {
  auto server = StartServer("body actions");
  ASSERT_TRUE(server);
  auto notifier = MakeNotifier();
  // The three empty captions have different effects: the postpone and cancel pairs are dropped,
  // while "default" stays and takes the program's name as its caption.
  notifier->Show(Notice{"关机未能执行", "系统拒绝了请求：...", "", "", ""});
  ASSERT_TRUE(WaitUntil([&] { return notifier->ShownId() != 0; }));
  EXPECT_NE(server->Log().find("\"系统拒绝了请求：...\" [\"default\", \"Kestrune\"] "),
            std::string::npos)
      << server->Log();
}

TEST_F(DesktopNotificationsTest, TextOnlyWhereTheServiceHasNoActions) {
  auto server = StartServer("body");
  ASSERT_TRUE(server);
  auto notifier = MakeNotifier();
  notifier->Show(SomeNotice());
  ASSERT_TRUE(WaitUntil([&] { return notifier->ShownId() != 0; }));
  // SomeNotice carries all three captions, so the empty list comes from the missing "actions"
  // capability and not from the notice.
  EXPECT_NE(server->Log().find("\"请注意保存尚未保存的文件...\" [] "), std::string::npos)
      << server->Log();
}

TEST_F(DesktopNotificationsTest, WithdrawClosesTheNoticeAndAShowReplacesIt) {
  auto server = StartServer("body actions");
  ASSERT_TRUE(server);
  auto notifier = MakeNotifier();
  notifier->Show(SomeNotice());
  ASSERT_TRUE(WaitUntil([&] { return notifier->ShownId() != 0; }));
  const std::uint32_t id = notifier->ShownId();
  notifier->Show(SomeNotice());
  // The second Notify must carry the first notice's id as the one to replace. The space after the
  // number keeps id 1 from matching a line with id 10.
  ASSERT_TRUE(server->WaitForLog("Notify \"Kestrune\" " + std::to_string(id) + " "));
  notifier->Withdraw();
  // The id is given up at once, before the service has dealt with the close request. The request
  // itself is looked for in the log with a wait.
  EXPECT_EQ(notifier->ShownId(), 0u);
  EXPECT_TRUE(server->WaitForLog("CloseNotification " + std::to_string(id)));
  // Leaves time for a NotificationClosed signal that answers the withdrawal to arrive, since
  // closed_ would still be 0 before it did.
  Settle();
  EXPECT_EQ(closed_, 0) << "our own withdrawal is not the user's close";
}

TEST_F(DesktopNotificationsTest, WithdrawnBeforeTheServiceAnsweredNeverStays) {
  auto server = StartServer("body actions");
  ASSERT_TRUE(server);
  auto notifier = MakeNotifier();

  // Withdrawn before even the capabilities came back: nothing is sent.
  notifier->Show(SomeNotice());
  // The test does not run the event loop between these two calls, so the answer about the
  // capabilities is handled only after the withdrawal.
  notifier->Withdraw();
  ASSERT_TRUE(server->WaitForLog("GetCapabilities"));
  Settle();
  EXPECT_EQ(server->Log().find("Notify "), std::string::npos) << server->Log();

  // Withdrawn while the service was still answering the notice: closed once
  // its id is known.
  ASSERT_EQ(server
                ->AddMethod(DesktopNotifications::kPath, DesktopNotifications::kInterface, "Notify",
                            "susssasa{sv}i", "u", "import time; time.sleep(0.5); ret = 7")
                .type(),
            QDBusMessage::ReplyMessage);
  // The replaced Notify sleeps for half a second before it answers with id 7. The call is logged
  // before that, so the withdrawal falls between the call and its answer, and the fixed 7 makes
  // the later close easy to find.
  notifier->Show(SomeNotice());
  ASSERT_TRUE(server->WaitForLog("Notify "));
  notifier->Withdraw();
  EXPECT_TRUE(server->WaitForLog("CloseNotification 7"));
  EXPECT_EQ(notifier->ShownId(), 0u);
}

TEST_F(DesktopNotificationsTest, ClosedByTheUserIsReported) {
  auto server = StartServer("body actions");
  ASSERT_TRUE(server);
  auto notifier = MakeNotifier();
  notifier->Show(SomeNotice());
  ASSERT_TRUE(WaitUntil([&] { return notifier->ShownId() != 0; }));
  // The second argument is the reason for the close; in the freedesktop notification protocol 2
  // stands for a notice dismissed by the user.
  Emit("NotificationClosed", {uint{notifier->ShownId()}, uint{2}}, "uu");
  ASSERT_TRUE(WaitUntil([&] { return closed_ == 1; }));
  EXPECT_EQ(notifier->ShownId(), 0u);
}

TEST_F(DesktopNotificationsTest, NoServiceMeansNoNoticeAndOneLogLine) {
  // No mock is started here, so nobody owns the service name on the bus.
  auto notifier = MakeNotifier();
  notifier->Show(SomeNotice());
  ASSERT_TRUE(WaitUntil([&] { return !log_.str().empty(); }));
  notifier->Withdraw();
  Settle();
  EXPECT_EQ(notifier->ShownId(), 0u);
  EXPECT_TRUE(actions_.empty());
  EXPECT_EQ(closed_, 0);
  const std::string log = log_.str();
  // Position 0 means that the log begins with this text.
  EXPECT_EQ(log.find("No desktop notification"), 0u) << log;
  // The first newline is also the last character, which proves a single line: for "ab\n" the find
  // gives 2 and the size is 3.
  EXPECT_EQ(log.find('\n'), log.size() - 1) << log;
}

}  // namespace
}  // namespace kestrune

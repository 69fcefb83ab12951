/*
 * Checks the path from logind's locks to the text in the warning window. Inhibit takes a lock on
 * the mocked bus, OpenCount starts a count that asks LogindInhibitors for the locks, and Line
 * reads the answer from the label. That answer arrives over the bus after OpenCount has returned,
 * so expected text is awaited with WaitUntil.
 */
#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QLabel>
#include <memory>

#include "linux/power/logind_inhibitors.h"
#include "linux/views/warn_window.h"
#include "tests/linux/power/bus_fixture.h"
#include "tests/linux/views/qt_form_fixture.h"

namespace kestrune {
namespace {

// The warning window on screen with its blocking line fed by logind's locks:
// python3-dbusmock's logind on a private system bus, read through the
// window's own label.
class WarningBlockersWindowTest : public BusFixture {
 protected:
  void SetUp() override {
    BusFixture::SetUp();
    // A skip in the base SetUp returns from that function only, so this one has to stop by itself.
    if (IsSkipped()) return;
    logind_ = StartLogind();
    ASSERT_TRUE(logind_);
    source_ = std::make_unique<LogindInhibitors>(SystemBus());
    f_.Start();
    f_.warn->WatchBlockers(*source_);
    window_ = std::make_unique<QtWarnWindow>(*f_.warn, *f_.form, f_.locale);
  }

  QDBusMessage Inhibit(const char* what, const char* who, const char* why, const char* mode) {
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                       "org.freedesktop.login1.Manager", "Inhibit");
    call << what << who << why << mode;
    return SystemBus().call(call);
  }

  QString Line() const { return window_->Widgets().As<QLabel>(f_.warn->blocking_label)->text(); }
  bool LineIs(const char* text) const { return Line() == QString::fromUtf8(text); }

  // Members are destroyed in reverse order: the window goes before the form it shows, and the form
  // before the source it watches.
  std::unique_ptr<DbusMock> logind_;
  std::unique_ptr<LogindInhibitors> source_;
  QtFormFixture f_;
  std::unique_ptr<QtWarnWindow> window_;
};

TEST_F(WarningBlockersWindowTest, TwoLocksShowWhileCountingAndTheLineEmptiesWithoutThem) {
  // The reply carries the file descriptor that holds the lock. The lock lasts as long as the
  // message, so the replies are kept in variables although two are never read again.
  QDBusMessage firefox = Inhibit("shutdown:sleep", "Firefox", "正在下载", "block");
  const QDBusMessage backup = Inhibit("shutdown", "Backup", "Copying files", "delay");
  const QDBusMessage idle = Inhibit("idle", "Player", "Playing", "block");

  f_.warn->OpenCount(20, ActionKind::kShutDown);
  EXPECT_TRUE(WaitUntil([&] { return LineIs("Firefox: 正在下载; Backup: Copying files"); }))
      << Line().toStdString();

  f_.warn->CloseCount();
  f_.warn->OpenCount(20, ActionKind::kForcedShutDown);
  EXPECT_TRUE(Line().isEmpty()) << "a new count starts with an empty line";
  EXPECT_TRUE(WaitUntil([&] {
    return LineIs("Firefox: 正在下载; Backup: Copying files (将被强制关闭)");
  })) << Line().toStdString();

  f_.warn->CloseCount();
  f_.warn->OpenCount(20, ActionKind::kSuspend);
  EXPECT_TRUE(WaitUntil([&] { return LineIs("Firefox: 正在下载"); })) << Line().toStdString();

  // Firefox lets go: the next second's question finds only the backup,
  // which does not hold up a suspend.
  firefox = QDBusMessage();
  Settle();
  f_.timers.Advance(1000);
  EXPECT_TRUE(WaitUntil([&] { return Line().isEmpty(); })) << Line().toStdString();
}

TEST_F(WarningBlockersWindowTest, NoLocksLeaveTheLineEmpty) {
  f_.warn->OpenCount(20, ActionKind::kRestart);
  Settle();
  f_.timers.Advance(1000);
  Settle();
  EXPECT_TRUE(Line().isEmpty());
  // An empty label alone would also pass if nothing had been asked, so the mock's log has to show
  // the question.
  EXPECT_NE(logind_->Log().find("ListInhibitors"), std::string::npos) << "it did ask";
}

}  // namespace
}  // namespace kestrune

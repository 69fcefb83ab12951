/*
 * Sends Qt's commit-data request to a started main form, once idle and once armed, and checks that
 * the session may end at once. The request has to reach the form's session_ending callback without
 * a message box, leave the schedule as it was and not ask the host to terminate.
 */
#include <QtGui/private/qguiapplication_p.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSessionManager>

#include "tests/linux/views/qt_form_fixture.h"

namespace kestrune {
namespace {

// The session manager's commit-data request, delivered as Qt delivers it when
// the desktop asks whether the session may end.
void SessionManagerAsks() {
  static_cast<QGuiApplicationPrivate*>(QGuiApplicationPrivate::get(qGuiApp))->commitData();
}

TEST(SessionEndTest, TheCommitRequestIsGrantedWithoutAQuestion) {
  for (const bool armed : {false, true}) {
    SCOPED_TRACE(armed ? "armed" : "idle");
    QtFormFixture f;
    f.files.Put(QtFormFixture::kIniPath, "[CB]\nRBFS=0\n[Set]\nFZ=30\nSD=1\n");
    f.Start();
    f.form->window.Show();
    bool told = false;
    f.form->session_ending = [&told] { told = true; };
    if (armed) f.form->Dispatch([&f] { f.form->start_button.UserClick(); });
    ASSERT_EQ(f.form->GetSchedule().Status().armed, armed);
    // Queued only after arming, so the refusal is there for a question the request itself might
    // raise.
    f.boxes.answers = {false};

    SessionManagerAsks();
    EXPECT_TRUE(f.boxes.shown.empty()) << "the end of the session asked a question";
    EXPECT_TRUE(told);
    EXPECT_FALSE(f.app.TerminateRequested()) << "only the session's end ends the program";
    EXPECT_EQ(f.form->GetSchedule().Status().armed, armed);
  }
}

}  // namespace
}  // namespace kestrune

#include "linux/views/message_boxes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/program/program.h"
#include "linux/services/qt_dialogs.h"
#include "linux/services/qt_translations.h"

namespace kestrune {
namespace {

TEST(QtDialogsTest, EveryBoxHasTheApplicationTitleAndItsKind) {
  struct Seen : MessageBoxes {
    bool Show(MessageBoxKind kind, const std::string& title, const std::string& text) override {
      log.push_back(MessageBoxLine(kind, text) + " [" + title + "]");
      // A question is answered with no and the other kinds with true, so the false that AskYesNo
      // returns below can come from this object.
      return kind != MessageBoxKind::kQuestion;
    }
    std::vector<std::string> log;
  } boxes;
  QtDialogs dialogs(boxes);
  dialogs.ShowMessage("设置的时间已经过期!");
  dialogs.ShowError("'x' is not a valid date.");
  EXPECT_FALSE(dialogs.AskYesNo("您确认要退出定时关机软件"));
  EXPECT_EQ(boxes.log,
            (std::vector<std::string>{"message: 设置的时间已经过期! [NivoKestrune]",
                                      "error: 'x' is not a valid date. [NivoKestrune]",
                                      "question: 您确认要退出定时关机软件 [NivoKestrune]"}));
}

TEST(QtTranslationsTest, MessageBoxButtonsReadInTheWindowsLanguage) {
  // The translator has to be in place before the box gets its buttons, since their captions are
  // looked up as they are created.
  QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance(), "zh_CN");
  ASSERT_NE(translator, nullptr) << "Qt's own translations are not installed";
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("确定"));
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("是(&Y)"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8("否(&N)"));

  // The program's own language replaces the system's, also when it is
  // English, whose texts hold no more than plural forms.
  QTranslator* english = InstallQtTranslations(*QCoreApplication::instance(), "en");
  // A new box is made after the switch, so its button takes its caption from the language now
  // installed.
  QMessageBox english_box;
  english_box.setStandardButtons(QMessageBox::Yes);
  EXPECT_EQ(english_box.button(QMessageBox::Yes)->text(), QString("&Yes"));
  // Destroying a QTranslator also removes it from the application, so later tests see Qt's
  // built-in captions.
  delete english;  // leaves the application as it found it
}

TEST(ScriptedMessageBoxesTest, AnswersQuestionsInTurnThenYes) {
  ScriptedMessageBoxes boxes;
  // Answers are used from the front, and the message shown first takes none: q1 gets false, q2
  // gets true, and q3 finds the list empty and gets yes.
  boxes.answers = {false, true};
  EXPECT_TRUE(boxes.Show(MessageBoxKind::kMessage, "t", "one\ntwo"));
  EXPECT_FALSE(boxes.Show(MessageBoxKind::kQuestion, "t", "q1"));
  EXPECT_TRUE(boxes.Show(MessageBoxKind::kQuestion, "t", "q2"));
  EXPECT_TRUE(boxes.Show(MessageBoxKind::kQuestion, "t", "q3"));
  // The line break in the first text is recorded as a backslash and an n, which keeps one box to
  // one entry.
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"message: one\\ntwo", "question: q1",
                                                   "question: q2", "question: q3"}));
}

TEST(MessageBoxesFromEnvironmentTest, ALogFileCapturesTheBoxesOfAWholeRun) {
  // A writable array is needed because mkstemp puts the final name over the X characters. It also
  // creates the file and opens it, and the descriptor is closed at once since the name is what
  // matters here.
  char path[] = "/tmp/kestrune-boxes-XXXXXX";
  close(mkstemp(path));
  setenv("KESTRUNE_TEST_MESSAGE_LOG", path, 1);
  setenv("KESTRUNE_TEST_MESSAGE_ANSWERS", "no", 1);
  // Both variables are unset again before a box is shown, so the returned object has to work from
  // what it read here, and later tests do not inherit the settings.
  const auto boxes = MessageBoxesFromEnvironment();
  unsetenv("KESTRUNE_TEST_MESSAGE_LOG");
  unsetenv("KESTRUNE_TEST_MESSAGE_ANSWERS");

  QtDialogs dialogs(*boxes);
  dialogs.ShowMessage(kSecondInstanceMessage);
  EXPECT_FALSE(dialogs.AskYesNo("您确认要退出定时关机软件"));
  // The single scripted "no" went to the question before, so this one gets the default yes.
  EXPECT_TRUE(dialogs.AskYesNo("again"));
  // The log is read while the boxes object is still alive, so its lines must have reached the file
  // by now and not wait for its destructor.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "message: The program already start\n"
            "question: 您确认要退出定时关机软件\n"
            "question: again\n");
  std::remove(path);
}

// The real box, answered by a click as soon as it is up.
struct BoxLook {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  bool on_top = false;
  Qt::TextFormat format = Qt::AutoText;
};

// Records the box that comes up next and answers it with `answer`.
std::shared_ptr<BoxLook> AnswerNextBox(QMessageBox::StandardButton answer) {
  // Shared between the caller and the timer's lambda, which runs after this function has returned.
  // The fields hold their defaults until the box has been up.
  auto look = std::make_shared<BoxLook>();
  // Call this before Show: the zero timer fires once an event loop runs, and that is the box's own
  // modal loop. Queued after Show, it would come too late to end it.
  QTimer::singleShot(0, [look, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    look->title = box->windowTitle();
    look->text = box->text();
    look->format = box->textFormat();
    look->icon = box->icon();
    for (QAbstractButton* button : box->buttons()) {
      look->buttons.push_back(box->standardButton(button));
    }
    look->on_top = box->windowFlags() & Qt::WindowStaysOnTopHint;
    // The click comes last because it ends the modal loop. The answer must be one of the box's
    // buttons, as button() returns null for others.
    box->button(answer)->click();
  });
  return look;
}

TEST(QtMessageBoxesTest, AQuestionHasYesAndNoAndReportsTheAnswer) {
  QtMessageBoxes boxes;
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    const auto look = AnswerNextBox(answer);
    // Show returns after the timer has clicked, so the look is filled in by the time the checks
    // below read it.
    EXPECT_EQ(boxes.Show(MessageBoxKind::kQuestion, "NivoKestrune", "您确认要退出定时关机软件"),
              answer == QMessageBox::Yes);
    EXPECT_EQ(look->title, "NivoKestrune");
    EXPECT_EQ(look->text, QString::fromUtf8("您确认要退出定时关机软件"));
    EXPECT_EQ(look->icon, QMessageBox::Question);
    EXPECT_EQ(look->buttons.size(), 2);
    EXPECT_TRUE(look->buttons.contains(QMessageBox::Yes) &&
                look->buttons.contains(QMessageBox::No));
    EXPECT_TRUE(look->on_top) << "the main window stays on top; its boxes must not hide below";
  }
}

TEST(QtMessageBoxesTest, ErrorsAndMessagesHaveOneOkButton) {
  QtMessageBoxes boxes;
  for (const auto& [kind, icon] : {std::pair{MessageBoxKind::kError, QMessageBox::Critical},
                                   std::pair{MessageBoxKind::kMessage, QMessageBox::NoIcon}}) {
    const auto look = AnswerNextBox(QMessageBox::Ok);
    // Qt's default text format would guess that this is rich text and show it in bold, hence the
    // check of both the text and the format. A box with no question to answer reports true.
    EXPECT_TRUE(boxes.Show(kind, "NivoKestrune", "<b>not markup</b>"));
    EXPECT_EQ(look->icon, icon);
    EXPECT_EQ(look->buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(look->text, "<b>not markup</b>");
    EXPECT_EQ(look->format, Qt::PlainText) << "error texts quote user data";
  }
}

}  // namespace
}  // namespace kestrune

/*
 * Shows message boxes in one of two ways, chosen from the environment: as real modal dialogs, or
 * unseen, with each box written to a log file and questions answered from a prepared list. The
 * logging variant delegates to the scripted one, which records the line and picks the answer, and
 * then copies that newest line to the file.
 */
#include "linux/views/message_boxes.h"

#include <QMessageBox>
#include <cstdlib>
#include <fstream>

namespace kestrune {
namespace {

const char* KindName(MessageBoxKind kind) {
  switch (kind) {
    case MessageBoxKind::kMessage:
      return "message";
    case MessageBoxKind::kError:
      return "error";
    case MessageBoxKind::kQuestion:
      return "question";
  }
  return "message";
}

// Unknown or empty words are skipped without taking a place: "yes,,maybe,no" gives true, false.
// Spaces are not trimmed, so " no" is skipped too.
std::deque<bool> ParseAnswers(const std::string& list) {
  std::deque<bool> answers;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    const std::string word = list.substr(start, end - start);
    if (word == "yes") answers.push_back(true);
    if (word == "no") answers.push_back(false);
    start = end + 1;
  }
  return answers;
}

}  // namespace

std::string MessageBoxLine(MessageBoxKind kind, const std::string& text) {
  std::string line = std::string(KindName(kind)) + ": ";
  // Escaping line breaks keeps one box to one line of the log.
  for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
  return line;
}

bool QtMessageBoxes::Show(MessageBoxKind kind, const std::string& title, const std::string& text) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  // Plain text shows characters such as < and & as they are instead of reading them as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  switch (kind) {
    case MessageBoxKind::kMessage:
      box.setIcon(QMessageBox::NoIcon);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageBoxKind::kError:
      box.setIcon(QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageBoxKind::kQuestion:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      break;
  }
  const int answer = box.exec();
  // Escape counts as the only button of an Ok box, giving true, and as No in a question, giving
  // false.
  return answer == QMessageBox::Ok || answer == QMessageBox::Yes;
}

bool ScriptedMessageBoxes::Show(MessageBoxKind kind, const std::string&, const std::string& text) {
  shown.push_back(MessageBoxLine(kind, text));
  // Answers are used up by questions alone, in order; once they run out, each further question is
  // answered yes.
  if (kind != MessageBoxKind::kQuestion || answers.empty()) return true;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

LoggingMessageBoxes::LoggingMessageBoxes(std::string log_path, std::deque<bool> answers)
    : log_path_(std::move(log_path)) {
  script_.answers = std::move(answers);
}

bool LoggingMessageBoxes::Show(MessageBoxKind kind, const std::string& title,
                               const std::string& text) {
  // Must run before the log is written, since it appends the entry that shown.back() then reads.
  const bool answer = script_.Show(kind, title, text);
  // Opened for appending and closed again on each call, so earlier lines are kept and each one is
  // flushed before the caller goes on.
  std::ofstream log(log_path_, std::ios::app);
  log << script_.shown.back() << "\n";
  return answer;
}

std::unique_ptr<MessageBoxes> MessageBoxesFromEnvironment() {
  const char* log_path = std::getenv("KESTRUNE_TEST_MESSAGE_LOG");
  if (!log_path || !*log_path) return std::make_unique<QtMessageBoxes>();
  const char* answers = std::getenv("KESTRUNE_TEST_MESSAGE_ANSWERS");
  // A std::string cannot be built from a null pointer, hence the substitute when the variable is
  // unset.
  return std::make_unique<LoggingMessageBoxes>(log_path, ParseAnswers(answers ? answers : ""));
}

}  // namespace kestrune

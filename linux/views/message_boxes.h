#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kestrune {

enum class MessageBoxKind { kMessage, kError, kQuestion };

// Shows one modal box and returns the answer: true for OK or Yes. The seam
// between the program's dialogs and QMessageBox, so tests can answer them.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual bool Show(MessageBoxKind kind, const std::string& title, const std::string& text) = 0;
};

// Real boxes: application-modal, centred on the screen, above the program's
// always-on-top windows.
class QtMessageBoxes : public MessageBoxes {
 public:
  bool Show(MessageBoxKind kind, const std::string& title, const std::string& text) override;
};

// Records every box and answers questions from a queue (Yes once it is empty).
class ScriptedMessageBoxes : public MessageBoxes {
 public:
  bool Show(MessageBoxKind kind, const std::string& title, const std::string& text) override;
  // "message: ...", "error: ...", "question: ..."
  std::vector<std::string> shown;
  std::deque<bool> answers;
};

// Appends each box's line to a file instead of showing it, for tests that run
// the whole program.
class LoggingMessageBoxes : public MessageBoxes {
 public:
  LoggingMessageBoxes(std::string log_path, std::deque<bool> answers);
  bool Show(MessageBoxKind kind, const std::string& title, const std::string& text) override;

 private:
  std::string log_path_;
  ScriptedMessageBoxes script_;
};

// KESTRUNE_TEST_MESSAGE_LOG=<file> logs the boxes to that file and answers
// them without showing anything; KESTRUNE_TEST_MESSAGE_ANSWERS="no,yes"
// answers the questions in turn. Without them, real boxes.
std::unique_ptr<MessageBoxes> MessageBoxesFromEnvironment();

// One line of the log: the kind, ": ", the text with line breaks as "\n".
std::string MessageBoxLine(MessageBoxKind kind, const std::string& text);

}  // namespace kestrune

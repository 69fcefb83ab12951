#pragma once

#include <optional>
#include <string>

namespace kestrune {

// The system's chooser of a file, for the program the run-a-command action
// starts.
class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // `title` heads the chooser, which opens where `current` lies; nothing
  // when the user cancels.
  virtual std::optional<std::string> PickProgram(const std::string& title,
                                                 const std::string& current) = 0;
};

}  // namespace kestrune

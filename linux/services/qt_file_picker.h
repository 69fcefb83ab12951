#pragma once

#include "core/program/file_picker.h"

namespace kestrune {

// Qt's file dialog, the desktop's own where the platform theme offers one.
class QtFilePicker : public FilePicker {
 public:
  std::optional<std::string> PickProgram(const std::string& title,
                                         const std::string& current) override;
};

}  // namespace kestrune

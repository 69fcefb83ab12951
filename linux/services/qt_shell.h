#pragma once

#include "core/program/shell.h"

namespace kestrune {

// Opens addresses with the desktop's default handler (xdg-open and the portal
// behind QDesktopServices). Failures are not reported.
class QtShell : public Shell {
 public:
  void OpenUrl(const std::string& url) override;
};

}  // namespace kestrune

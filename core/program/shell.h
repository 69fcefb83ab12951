#pragma once

#include <string>

namespace kestrune {

// Opens a web address with the user's default handler. Failures are not reported.
class Shell {
 public:
  virtual ~Shell() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace kestrune

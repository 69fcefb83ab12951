#pragma once

#include <string>

namespace kestrune {

// Output for the GUI-subsystem program started from cmd or PowerShell: it
// has no console of its own, so it writes to the one it was started from,
// or to the files or pipes its standard handles were redirected to.
// cmd does not wait for a GUI program: its prompt may come before the text
// ("start /wait Kestrune.exe --status" waits; PowerShell waits when the
// output is piped, "Kestrune.exe --status | Out-String").
class ParentConsole {
 public:
  // Attaches to the parent's console, when there is one; harmless otherwise.
  ParentConsole();
  ~ParentConsole();
  ParentConsole(const ParentConsole&) = delete;
  ParentConsole& operator=(const ParentConsole&) = delete;

  // UTF-8 text: to a console as UTF-16, to a file or pipe as the bytes.
  // False when there is nowhere to write.
  bool WriteOut(const std::string& text) { return Write(false, text); }
  bool WriteErr(const std::string& text) { return Write(true, text); }

 private:
  bool Write(bool error_stream, const std::string& text);

  bool attached_ = false;
  void* console_output_ = nullptr;  // CONOUT$, when the standard handles lead nowhere
};

}  // namespace kestrune

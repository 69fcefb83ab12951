#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/alerts/blocking_line.h"

namespace kestrune {

// Reads the reason one window gives for blocking a shutdown; false when it
// gives none.
using BlockReasonReader = std::function<bool(HWND window, std::wstring& reason)>;

// ShutdownBlockReasonQuery, looked up when first needed: importing it would
// keep the program from starting where user32 lacks it (Wine does). Where it
// is missing the reader finds no reason anywhere.
BlockReasonReader SystemBlockReasonReader();

// The name a blocking window goes by: its process's file name without ".exe",
// or its title when the process cannot be opened.
std::string WindowOwnerName(HWND window);

// Every top-level window of the session's desktop that gives a reason.
std::vector<Blocker> WindowsBlockingShutdown(const BlockReasonReader& read);

// Who blocks shutting down, restarting or logging off; nobody blocks the
// sleep states this way. Answers at once.
class ShutdownBlockers : public BlockerSource {
 public:
  explicit ShutdownBlockers(BlockReasonReader read = SystemBlockReasonReader())
      : read_(std::move(read)) {}

  void Query(BlockerScope scope, Answer answer) override;

 private:
  BlockReasonReader read_;
};

}  // namespace kestrune

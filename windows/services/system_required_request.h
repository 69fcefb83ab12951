#pragma once

#include <windows.h>

#include <string>

#include "core/power/keep_awake.h"

namespace kestrune {

// The calls the hold makes, so a test can stand in for the system.
struct SystemRequiredApi {
  HANDLE (*create_request)(const std::wstring& reason);
  bool (*set_system_required)(HANDLE request);
  void (*clear_and_close)(HANDLE request);
  EXECUTION_STATE (*set_execution_state)(EXECUTION_STATE state);
};
SystemRequiredApi SystemSystemRequiredApi();

// Keeps the machine from its idle sleep: a power request with the reason
// (what `powercfg /requests` lists) and the thread's execution state. Neither
// stops a sleep or shutdown the user asks for, nor keeps the display on.
class SystemRequiredRequest : public KeepAwake {
 public:
  explicit SystemRequiredRequest(SystemRequiredApi api = SystemSystemRequiredApi());
  ~SystemRequiredRequest() override;
  SystemRequiredRequest(const SystemRequiredRequest&) = delete;
  SystemRequiredRequest& operator=(const SystemRequiredRequest&) = delete;

  void Hold(const std::string& reason) override;
  void Release() override;

 private:
  SystemRequiredApi api_;
  HANDLE request_ = nullptr;
  bool held_ = false;
};

}  // namespace kestrune

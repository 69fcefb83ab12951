#include "windows/services/system_required_request.h"

#include <vector>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

HANDLE CreateRequest(const std::wstring& reason) {
  // The system copies the reason when the request is made.
  std::vector<wchar_t> text(reason.begin(), reason.end());
  text.push_back(L'\0');
  REASON_CONTEXT context = {};
  context.Version = POWER_REQUEST_CONTEXT_VERSION;
  context.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
  context.Reason.SimpleReasonString = text.data();
  HANDLE request = PowerCreateRequest(&context);
  return request == INVALID_HANDLE_VALUE ? nullptr : request;
}

bool SetSystemRequired(HANDLE request) {
  return PowerSetRequest(request, PowerRequestSystemRequired) != FALSE;
}

void ClearAndClose(HANDLE request) {
  PowerClearRequest(request, PowerRequestSystemRequired);
  CloseHandle(request);
}

EXECUTION_STATE SetExecutionState(EXECUTION_STATE state) {
  return SetThreadExecutionState(state);
}

}  // namespace

SystemRequiredApi SystemSystemRequiredApi() {
  return {CreateRequest, SetSystemRequired, ClearAndClose, SetExecutionState};
}

SystemRequiredRequest::SystemRequiredRequest(SystemRequiredApi api) : api_(api) {}

SystemRequiredRequest::~SystemRequiredRequest() {
  Release();
}

void SystemRequiredRequest::Hold(const std::string& reason) {
  // The new request is in place before the old one goes: no gap in which the
  // idle timeout could strike while the reason changes.
  HANDLE request = api_.create_request(Utf8ToWide(reason));
  if (request != nullptr && !api_.set_system_required(request)) {
    api_.clear_and_close(request);
    request = nullptr;
  }
  if (request_ != nullptr) api_.clear_and_close(request_);
  request_ = request;
  // Also where power requests are missing or refused; it is the thread's.
  api_.set_execution_state(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  held_ = true;
}

void SystemRequiredRequest::Release() {
  if (!held_) return;
  held_ = false;
  if (request_ != nullptr) api_.clear_and_close(request_);
  request_ = nullptr;
  api_.set_execution_state(ES_CONTINUOUS);
}

}  // namespace kestrune

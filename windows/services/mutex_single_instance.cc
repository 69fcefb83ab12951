/*
 * Relies on the last error, because an existing mutex also yields a valid handle.
 */
#include "windows/services/mutex_single_instance.h"

#include "os/windows/utf16.h"

namespace kestrune {

bool MutexSingleInstance::Claim() {
  mutex_ = CreateMutexW(nullptr, FALSE, Utf8ToWide(name_).c_str());
  return GetLastError() != ERROR_ALREADY_EXISTS;
}

}  // namespace kestrune

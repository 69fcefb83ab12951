#pragma once

#include <windows.h>

#include <atomic>

namespace kestrune {

// Loads a DLL from the system folder only: never from the program's own
// folder, the current folder or the path, where a file of the same name could
// be planted. Null when it cannot be loaded. The DLL stays for the whole run.
HMODULE LoadSystemLibrary(const wchar_t* name);

// A function of a system DLL that the program needs only for some of its
// work (the tray icon, opening a web page, the user's folders). Linked
// normally, such a DLL and all it brings would be loaded before the first
// window; this way it is loaded at the function's first use. `Function` is
// the pointer type, taken from the system header: decltype(&::ShellExecuteW).
template <typename Function>
class LateBoundFunction {
 public:
  constexpr LateBoundFunction(const wchar_t* library, const char* name)
      : library_(library), name_(name) {}
  LateBoundFunction(const LateBoundFunction&) = delete;
  LateBoundFunction& operator=(const LateBoundFunction&) = delete;

  // The function, looked up on the first call; null when the DLL or the
  // function is missing. Threads racing on the first call look it up alike.
  Function get() const {
    if (!looked_up_.load(std::memory_order_acquire)) {
      function_.store(Lookup(), std::memory_order_relaxed);
      looked_up_.store(true, std::memory_order_release);
    }
    return function_.load(std::memory_order_relaxed);
  }

 private:
  Function Lookup() const {
    const HMODULE module = LoadSystemLibrary(library_);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name_)));
  }

  const wchar_t* library_;
  const char* name_;
  mutable std::atomic<Function> function_{nullptr};
  mutable std::atomic<bool> looked_up_{false};
};

}  // namespace kestrune

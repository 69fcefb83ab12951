#pragma once

#include <windows.h>

#include <string>

// After windows.h, which it needs.
#include <oleacc.h>

namespace kestrune {

// The name assistive technology reads out for a window, where the window's
// own text says too little ("一" for Monday's toggle, "…" for a browse
// button) or an editor has no label of its own just before it.
class AccessibleNames {
 public:
  virtual ~AccessibleNames() = default;
  // Gives `window` the name; false when the system would not take it (the
  // window works the same, only read out by what it shows).
  virtual bool Name(HWND window, const std::wstring& name) = 0;
  // Takes the name back, before the window goes.
  virtual void Forget(HWND window) = 0;
};

// Through Active Accessibility's annotation service, whose names screen
// readers and UI Automation's bridge read in place of what they would guess.
// The service, and ole32 and oleacc with it, is made at the first name.
class AnnotatedAccessibleNames : public AccessibleNames {
 public:
  AnnotatedAccessibleNames() = default;
  ~AnnotatedAccessibleNames() override;
  AnnotatedAccessibleNames(const AnnotatedAccessibleNames&) = delete;
  AnnotatedAccessibleNames& operator=(const AnnotatedAccessibleNames&) = delete;

  bool Name(HWND window, const std::wstring& name) override;
  void Forget(HWND window) override;

 private:
  IAccPropServices* Service();

  IAccPropServices* service_ = nullptr;
  bool looked_up_ = false;
};

}  // namespace kestrune

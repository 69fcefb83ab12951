/*
 * Holds everything the Windows program needs for its lifetime in one object. The back-ends come
 * first; the forms and windows follow as owned pointers to types that are only forward-declared,
 * so including this header does not need their definitions. Members are built in declaration order
 * and destroyed in reverse, which means the back-ends exist before any form and are destroyed
 * after them.
 */
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/program.h"
#include "app/windows/local_clock.h"
#include "app/windows/mutex_single_instance.h"
#include "app/windows/run_options.h"
#include "app/windows/win32_locale_formats.h"
#include "power/power_requests.h"
#include "settings/settings_location.h"
#include "settings/windows/ansi_profile_codec.h"
#include "ui/win32/activation_tracker.h"
#include "ui/win32/registry_startup_list.h"
#include "ui/win32/win32_application_host.h"
#include "ui/win32/win32_dialogs.h"
#include "ui/win32/win32_shell.h"
#include "ui/win32/win32_timer_factory.h"

namespace kestrune {

class MainWindow;
class TFormKestrune;
class TFormWarn;
class TrayWindow;
class WarnWindow;

// The Windows program: the back-ends, the two forms and their windows, and
// the message loop.
class Win32ProgramHost : public ProgramHost {
 public:
  Win32ProgramHost(std::string executable_path, RunOptions options);
  // Defined out of line because destroying the unique_ptr members needs the complete form and
  // window types.
  ~Win32ProgramHost() override;

  void SetApplicationTitle(const std::string& title) override;
  bool ClaimSingleInstance() override;
  void ShowMessage(const std::string& text) override;
  void CreateMainWindow() override;
  void CreateWarningWindow() override;
  void RunMessageLoop() override;

 private:
  void WireApplicationEvents();

  std::string executable_path_;
  RunOptions options_;
  HICON icon_;
  Win32ApplicationHost application_;
  Win32Dialogs dialogs_;
  MutexSingleInstance instance_guard_;
  LocalClock clock_;
  Win32TimerFactory timers_;
  Win32LocaleFormats locale_;
  std::unique_ptr<PowerRequests> power_;
  RegistryStartupList startup_list_;
  Win32Shell shell_;
  BesideExecutable settings_location_;
  AnsiProfileCodec profile_codec_;
  FormActivationTracker activation_;

  // Unless reset earlier, these go from the bottom up: warn_window_ before form_warn_, then tray_
  // and main_window_ before form_.
  std::unique_ptr<TFormKestrune> form_;
  std::unique_ptr<MainWindow> main_window_;
  std::unique_ptr<TrayWindow> tray_;
  std::unique_ptr<TFormWarn> form_warn_;
  std::unique_ptr<WarnWindow> warn_window_;
};

}  // namespace kestrune

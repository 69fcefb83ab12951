// The action radios of what this computer does not offer: disabled windows
// whose hint shows as a tooltip, from the core's control model alone.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "core/controls/form_focus.h"
#include "core/program/main_form.h"
#include "tests/support/harness.h"
#include "tests/windows/views/tooltip_probe.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"

namespace kestrune {
namespace {

TEST(ActionTooltipsTest, WhatTheComputerLacksIsDisabledWithWhyAsItsTooltip) {
  Harness harness;
  // A Modern Standby machine with hibernation off, as its capabilities say.
  harness.capabilities.answers[ActionKind::kSuspend] = Availability::kUnavailable;
  harness.capabilities.answers[ActionKind::kHibernate] = Availability::kUnavailable;
  harness.Start();
  Win32ApplicationHost application{nullptr};
  FormFocus focus;
  MainWindow main(*harness.form, application, focus, nullptr);
  harness.form->Dispatch([&harness] { harness.form->ShowActionAvailability(); });

  const HWND standby = GetDlgItem(main.hwnd(), ControlIdOf("RBStandby"));
  const HWND hibernate = GetDlgItem(main.hwnd(), ControlIdOf("RBDormancy"));
  const HWND shut_down = GetDlgItem(main.hwnd(), ControlIdOf("RBShutdown"));
  EXPECT_FALSE(IsWindowEnabled(standby));
  EXPECT_FALSE(IsWindowEnabled(hibernate));
  EXPECT_TRUE(IsWindowEnabled(shut_down));

  const HWND tooltip = TooltipOf(main.hwnd());
  ASSERT_NE(tooltip, nullptr);
  const std::string no_standby = "此计算机没有待机功能,到时只会休眠或什么也不做。";
  // Over the window itself, and over its place, where a disabled window's
  // mouse moves go.
  EXPECT_EQ(TipText(tooltip, main.hwnd(), reinterpret_cast<UINT_PTR>(standby)), no_standby);
  EXPECT_EQ(TipText(tooltip, main.hwnd(), ControlIdOf("RBStandby")), no_standby);
  EXPECT_EQ(TipText(tooltip, main.hwnd(), ControlIdOf("RBDormancy")),
            "此计算机已关闭休眠功能,到时什么也不会做。");
  EXPECT_EQ(TipText(tooltip, main.hwnd(), ControlIdOf("RBShutdown")), "");
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 4);

  // Hibernation turned on again: enabled, and its tips are gone.
  harness.capabilities.answers[ActionKind::kHibernate] = Availability::kAvailable;
  harness.form->Dispatch([&harness] { harness.form->ShowActionAvailability(); });
  EXPECT_TRUE(IsWindowEnabled(hibernate));
  EXPECT_EQ(TipText(tooltip, main.hwnd(), ControlIdOf("RBDormancy")), "");
  EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
}

}  // namespace
}  // namespace kestrune

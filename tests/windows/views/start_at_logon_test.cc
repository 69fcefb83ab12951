// The start-at-logon box of the real window on the real registry of the test's
// Wine prefix.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "core/controls/form_focus.h"
#include "tests/support/harness.h"
#include "windows/services/registry_startup_list.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"

namespace kestrune {
namespace {

// A key value that is not open, so a startup list built on it has its write refused while the real
// hives stay untouched.
const HKEY kNoKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7777));

// The Run value's text; "<none>" when it is missing.
std::wstring RunValue(HKEY root) {
  wchar_t buffer[512] = {};
  DWORD size = sizeof buffer;
  if (RegGetValueW(root, kRunKeyPath, L"Kestrune", RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS) {
    return L"<none>";
  }
  return buffer;
}

class StartAtLogonTest : public ::testing::Test {
 protected:
  // The list has to be in the harness before it starts, and the form is read only afterwards,
  // since the window is built on it.
  void Start(RegistryStartupList& list) {
    harness.use.startup = &list;
    harness.Start();
    form = harness.form;
    main = std::make_unique<MainWindow>(*form, application, tracker, nullptr);
    form->window.Show();
  }
  // SendMessageW returns after the click has been handled, so a test can check the box, registry
  // and ini text on the next line.
  void ClickTheBox() {
    SendMessageW(GetDlgItem(main->hwnd(), ControlIdOf("CBAutoRun")), BM_CLICK, 0, 0);
  }
  bool BoxTicked() {
    return SendMessageW(GetDlgItem(main->hwnd(), ControlIdOf("CBAutoRun")), BM_GETCHECK, 0, 0) ==
           BST_CHECKED;
  }
  // The window goes before the program whose form it refers to. Both Run values are then deleted,
  // so a test that failed halfway leaves nothing for the next; deleting a missing value only
  // returns an error, which is ignored here.
  void TearDown() override {
    main.reset();
    harness.program.reset();
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, L"Kestrune");
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKeyPath, L"Kestrune");
  }

  Harness harness;
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  MainForm* form = nullptr;
  std::unique_ptr<MainWindow> main;
};

TEST_F(StartAtLogonTest, TickingWritesTheUsersEntryAndUntickingClearsEveryEntry) {
  const std::wstring left = L"\"C:\\Old\\Kestrune.exe\" au";  // from an elevated run
  // The registry wants the size in bytes with the closing null: 24 characters plus one, at two
  // bytes each, make 50.
  ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kRunKeyPath, L"Kestrune", REG_SZ, left.c_str(),
                            static_cast<DWORD>((left.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegistryStartupList list;
  Start(list);

  ClickTheBox();
  EXPECT_TRUE(BoxTicked());
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"\"C:\\Program Files\\Kestrune\\Kestrune.exe\" au");
  EXPECT_NE(harness.Ini().find("AutoRun=1"), std::string::npos);

  // The machine-wide entry planted above has to go as well, though it was not this tick that wrote
  // it.
  ClickTheBox();
  EXPECT_FALSE(BoxTicked());
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"<none>");
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), L"<none>");
  EXPECT_NE(harness.Ini().find("AutoRun=0"), std::string::npos);
  EXPECT_TRUE(harness.dialogs.log.empty());
}

TEST_F(StartAtLogonTest, ARefusedWriteUnticksTheBoxSilentlyAndSavesTwice) {
  RegistryStartupList list({kNoKey, kRunKeyPath}, {});
  Start(list);

  ClickTheBox();
  EXPECT_FALSE(BoxTicked());
  // The setting has to fall back along with the box, otherwise the final save would still hold
  // AutoRun=1.
  EXPECT_FALSE(form->settings.start_at_logon);
  EXPECT_TRUE(harness.dialogs.log.empty());
  EXPECT_EQ(harness.files.write_attempts(), 2) << "the box's own save and the nested one";
  EXPECT_NE(harness.Ini().find("AutoRun=0"), std::string::npos);
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"<none>");
}

}  // namespace
}  // namespace kestrune

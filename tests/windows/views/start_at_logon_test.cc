// The start-at-logon box of the real window on the real registry of the test's
// Wine prefix.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/controls/form_focus.h"
#include "tests/support/harness.h"
#include "windows/services/registry_startup_list.h"
#include "windows/services/win32_application_host.h"
#include "windows/views/control_ids.h"
#include "windows/views/main_window.h"

namespace kestrune {
namespace {

// Clicks the start-at-logon box of a main window and checks what that leaves in the box, the
// registry, the saved ini text and the fake dialogs and shell. A test first lays out the registry
// values and ini text it needs, then calls Start with its startup list, and only then clicks.
// TearDown deletes the values again, because the tests share one real registry. kNoKey is no open
// key, so a list rooted at it has its writes refused.
const HKEY kNoKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7777));

// The Run value's text; "<none>" when it is missing.
std::wstring RunValue(HKEY root) {
  wchar_t buffer[512] = {};
  // The size is in bytes: 512 wide characters make 1024.
  DWORD size = sizeof buffer;
  if (RegGetValueW(root, kRunKeyPath, L"Kestrune", RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS) {
    return L"<none>";
  }
  return buffer;
}

class StartAtLogonTest : public ::testing::Test {
 protected:
  void Start(RegistryStartupList& list) {
    // Has to be set before the harness starts, so that the program starts with this list.
    harness.use.startup = &list;
    harness.Start();
    form = harness.form;
    main = std::make_unique<MainWindow>(*form, application, tracker, nullptr);
    form->window.Show();
  }
  void ClickTheBox() {
    SendMessageW(GetDlgItem(main->hwnd(), ControlIdOf("CBAutoRun")), BM_CLICK, 0, 0);
  }
  bool BoxTicked() {
    return SendMessageW(GetDlgItem(main->hwnd(), ControlIdOf("CBAutoRun")), BM_GETCHECK, 0, 0) ==
           BST_CHECKED;
  }
  void TearDown() override {
    // The window goes before the program whose form it mirrors.
    main.reset();
    harness.program.reset();
    // Values would outlast the test and change how the next one starts. Deleting a missing value
    // merely fails, and the result is ignored, so this suits tests that wrote nothing.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, L"Kestrune");
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKeyPath, L"Kestrune");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kStartupApprovedRunKeyPath, L"Kestrune");
  }

  Harness harness;
  Win32ApplicationHost application{nullptr};
  FormFocus tracker;
  // Null until Start has run.
  MainForm* form = nullptr;
  std::unique_ptr<MainWindow> main;
};

TEST_F(StartAtLogonTest, TickingWritesTheUsersEntryAndUntickingClearsEveryEntry) {
  const std::wstring left = L"\"C:\\Old\\Kestrune.exe\" au";  // from an elevated run
  // The size of a REG_SZ value counts the closing null: these 24 characters take (24 + 1) * 2 = 50
  // bytes.
  ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, kRunKeyPath, L"Kestrune", REG_SZ, left.c_str(),
                            static_cast<DWORD>((left.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegistryStartupList list;
  Start(list);

  // This click ticks the box, so it began unticked in spite of the machine-wide entry.
  ClickTheBox();
  EXPECT_TRUE(BoxTicked());
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"\"C:\\Program Files\\Kestrune\\Kestrune.exe\" au");
  EXPECT_NE(harness.Ini().find("AutoRun=1"), std::string::npos);

  ClickTheBox();
  EXPECT_FALSE(BoxTicked());
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"<none>");
  // Left in place, the machine-wide entry would still start the program at logon after the user
  // had turned that off.
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), L"<none>");
  EXPECT_NE(harness.Ini().find("AutoRun=0"), std::string::npos);
  EXPECT_TRUE(harness.dialogs.log.empty());
}

TEST_F(StartAtLogonTest, ARefusedWriteUnticksTheBoxSilentlyAndSavesTwice) {
  // The root is not an open key, so the write that the tick asks for fails.
  RegistryStartupList list({kNoKey, kRunKeyPath}, {});
  Start(list);

  ClickTheBox();
  EXPECT_FALSE(BoxTicked());
  EXPECT_FALSE(form->settings.start_at_logon);
  EXPECT_TRUE(harness.dialogs.log.empty());
  EXPECT_EQ(harness.files.write_attempts(), 2) << "the box's own save and the nested one";
  // The tick had asked for a 1, so the text left after both saves has to be that of the box turned
  // back.
  EXPECT_NE(harness.Ini().find("AutoRun=0"), std::string::npos);
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"<none>");
}

// Turned off in Settings → Startup apps: the Run value stays and the option
// was saved as on, but the box shows it off, and ticking it opens that page
// instead of writing an entry Windows would leave off.
TEST_F(StartAtLogonTest, AnEntryWindowsTurnedOffShowsUntickedAndTickingOpensItsSettings) {
  const std::wstring command = L"\"C:\\Program Files\\Kestrune\\Kestrune.exe\" au";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, L"Kestrune", REG_SZ, command.c_str(),
                            static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  const BYTE turned_off[12] = {0x03, 0, 0, 0, 0x71, 0xC9, 0x33, 0xAE, 0x16, 0xD9, 0xD1, 0x01};
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kStartupApprovedRunKeyPath, L"Kestrune", REG_BINARY,
                            turned_off, sizeof turned_off),
            ERROR_SUCCESS);
  // In place before Start, so the program loads the option as on and the unticked box below cannot
  // come from the settings.
  harness.PutIni("[CB]\nAutoRun=1\n");
  RegistryStartupList list;
  Start(list);
  EXPECT_FALSE(BoxTicked());

  ClickTheBox();
  EXPECT_FALSE(BoxTicked());
  // The next line reads the first entry, so the test must stop here if the log is empty.
  ASSERT_EQ(harness.dialogs.log.size(), 1u);
  EXPECT_NE(harness.dialogs.log[0].find("Windows"), std::string::npos) << harness.dialogs.log[0];
  EXPECT_EQ(harness.shell.opened, std::vector<std::string>{"ms-settings:startupapps"});
  // Neither the start nor the click may touch the command, since turning the entry on again needs
  // it.
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), command) << "left for the page to turn on";
  BYTE after[12] = {};
  DWORD size = sizeof after;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kStartupApprovedRunKeyPath, L"Kestrune",
                         RRF_RT_REG_BINARY, nullptr, after, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(after[0], 0x03) << "Windows' own value is never written";
}

}  // namespace
}  // namespace kestrune

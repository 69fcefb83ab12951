#include "windows/services/registry_startup_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/base/error.h"

namespace kestrune {
namespace {

const HKEY kNoKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7777));

// A value's type and raw bytes, as another program (or Windows at logon) sees them.
bool ReadRunValue(HKEY root, const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, kRunKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    data.resize(size);
    status = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

bool HasRunValue(HKEY root) {
  DWORD type = 0;
  std::vector<BYTE> data;
  return ReadRunValue(root, L"Kestrune", type, data);
}

void PutRunValue(HKEY root, const std::wstring& data) {
  ASSERT_EQ(RegSetKeyValueW(root, kRunKeyPath, L"Kestrune", REG_SZ, data.c_str(),
                            static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
}

std::vector<BYTE> Utf16Bytes(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

// Wine's own registry in the test's prefix.
TEST(RegistryStartupListTest, WritesTheUsersRunValueAndDeletesItWithAMachineWideLeftover) {
  PutRunValue(HKEY_LOCAL_MACHINE, L"\"C:\\Old\\Kestrune.exe\" au");  // from an elevated run
  RegistryStartupList list;
  list.WriteEntry("Kestrune", {"C:\\Program Files\\定时\\Kestrune.exe", {"au"}});

  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_TRUE(ReadRunValue(HKEY_CURRENT_USER, L"Kestrune", type, data));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Byte for byte, terminating NUL included.
  EXPECT_EQ(data, Utf16Bytes(L"\"C:\\Program Files\\定时\\Kestrune.exe\" au"));
  ASSERT_TRUE(ReadRunValue(HKEY_LOCAL_MACHINE, L"Kestrune", type, data));
  EXPECT_EQ(data, Utf16Bytes(L"\"C:\\Old\\Kestrune.exe\" au")) << "a write leaves it alone";

  list.DeleteEntry("Kestrune");
  EXPECT_FALSE(HasRunValue(HKEY_CURRENT_USER));
  EXPECT_FALSE(HasRunValue(HKEY_LOCAL_MACHINE));
  // Deleting what is not there is no error.
  list.DeleteEntry("Kestrune");
}

TEST(RegistryStartupListTest, CreatesAMissingKey) {
  const std::wstring path = L"SOFTWARE\\KestruneTest\\Run";
  RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\KestruneTest");
  RegistryStartupList list({HKEY_CURRENT_USER, path}, {});
  list.WriteEntry("Kestrune", {"C:\\K.exe", {"au"}});
  wchar_t buffer[64] = {};
  DWORD size = sizeof buffer;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, path.c_str(), L"Kestrune", RRF_RT_REG_SZ, nullptr,
                         buffer, &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, L"\"C:\\K.exe\" au");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\KestruneTest");
}

TEST(RegistryStartupListTest, AWriteThatCannotOpenTheKeyRaises) {
  // A root that is no key at all: the open fails, so the write must.
  RegistryStartupList list({kNoKey, kRunKeyPath}, {});
  try {
    list.WriteEntry("Kestrune", {"C:\\K.exe", {"au"}});
    FAIL() << "no error raised";
  } catch (const StartupListError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Kestrune'");
  }
  list.DeleteEntry("Kestrune");  // silently
}

TEST(RegistryStartupListTest, AMachineWideKeyThatRefusesDoesNotStopTheDelete) {
  PutRunValue(HKEY_CURRENT_USER, L"\"C:\\K.exe\" au");
  // Refusing first, as the machine-wide key does for a user without elevation.
  RegistryStartupList list({HKEY_CURRENT_USER, kRunKeyPath},
                           {{kNoKey, kRunKeyPath}, {HKEY_LOCAL_MACHINE, kRunKeyPath}});
  list.DeleteEntry("Kestrune");
  EXPECT_FALSE(HasRunValue(HKEY_CURRENT_USER));
}

// Task Manager's and Settings' choice, as they store it beside the Run value
// (in a scratch key, so the prefix's own stays untouched).
TEST(RegistryStartupListTest, ReadsTheEntryAndTheUsersChoiceForIt) {
  const std::wstring run = L"Software\\KestruneTest\\Run";
  const std::wstring approved = L"Software\\KestruneTest\\StartupApproved\\Run";
  RegistryStartupList list({HKEY_CURRENT_USER, run}, {}, {HKEY_CURRENT_USER, approved});
  EXPECT_EQ(list.ReadEntry("Kestrune"), StartupEntryState::kAbsent);
  list.WriteEntry("Kestrune", {"C:\\Kestrune.exe", {"au"}});
  EXPECT_EQ(list.ReadEntry("Kestrune"), StartupEntryState::kEnabled) << "no choice made yet";

  const struct {
    BYTE first;
    StartupEntryState state;
  } rows[] = {
      {0x02, StartupEntryState::kEnabled},
      {0x06, StartupEntryState::kEnabled},
      {0x03, StartupEntryState::kDisabledBySystem},
      {0x07, StartupEntryState::kDisabledBySystem},
  };
  for (const auto& row : rows) {
    // The first byte, then the moment of the change.
    const BYTE data[12] = {row.first, 0, 0, 0, 0x17, 0x79, 0xBD, 0x01, 0x17, 0xD9, 0xD1, 0x01};
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, approved.c_str(), L"Kestrune", REG_BINARY, data,
                              sizeof data),
              ERROR_SUCCESS);
    EXPECT_EQ(list.ReadEntry("Kestrune"), row.state) << static_cast<int>(row.first);
  }
  // Turned off, and the Run value gone: not there at all.
  list.DeleteEntry("Kestrune");
  EXPECT_EQ(list.ReadEntry("Kestrune"), StartupEntryState::kAbsent);
  EXPECT_EQ(list.SystemSettingsPage(), "ms-settings:startupapps");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KestruneTest");
}

}  // namespace
}  // namespace kestrune

#include "windows/services/registry_startup_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/base/error.h"

namespace kestrune {
namespace {

// Reads a value's type and raw bytes, as another program would see them.
bool ReadRunValue(const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    data.resize(size);
    status = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::vector<BYTE> Utf16Bytes(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

// Wine's own registry in the test's prefix: the machine-wide Run key.
TEST(RegistryStartupListTest, WritesTheQuotedCommandLineAndDeletesIt) {
  RegistryStartupList list;
  const StartupCommand command{"C:\\Program Files\\定时\\Kestrune.exe", {"au"}};
  list.WriteEntry("Kestrune", command);

  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_TRUE(ReadRunValue(L"Kestrune", type, data));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Byte for byte, terminating NUL included.
  EXPECT_EQ(data, Utf16Bytes(L"\"C:\\Program Files\\定时\\Kestrune.exe\" au"));

  list.DeleteEntry("Kestrune");
  EXPECT_FALSE(ReadRunValue(L"Kestrune", type, data));
  // Deleting what is not there is no error.
  list.DeleteEntry("Kestrune");
}

TEST(RegistryStartupListTest, CreatesAMissingKey) {
  const std::wstring path = L"SOFTWARE\\KestruneTest\\Run";
  RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\KestruneTest");
  RegistryStartupList list(HKEY_CURRENT_USER, path);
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
  RegistryStartupList list(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x7777)));
  try {
    list.WriteEntry("Kestrune", {"C:\\K.exe", {"au"}});
    FAIL() << "no error raised";
  } catch (const StartupListError& error) {
    EXPECT_STREQ(error.what(), "Failed to set data for 'Kestrune'");
  }
  list.DeleteEntry("Kestrune");  // silently
}

}  // namespace
}  // namespace kestrune

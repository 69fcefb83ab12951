#include "windows/services/mutex_single_instance.h"

#include <gtest/gtest.h>

#include <string>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

constexpr const wchar_t* kChildFlag = L"--claim-and-report=";

// Runs this test program again as a second process that only claims the named
// guard; its exit code says whether the claim succeeded.
DWORD ClaimInSecondProcess(const std::string& name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" " + kChildFlag + Utf8ToWide(name);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 99;
  }
  WaitForSingleObject(process.hProcess, 30000);
  DWORD code = 98;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

std::string UniqueName(const char* role) {
  return std::string("KestruneTest-") + role + "-" + std::to_string(GetCurrentProcessId());
}

TEST(MutexSingleInstanceTest, ASecondProcessIsRefusedWhileTheFirstHoldsTheGuard) {
  const std::string name = UniqueName("held");
  MutexSingleInstance first(name);
  ASSERT_TRUE(first.Claim());
  EXPECT_EQ(ClaimInSecondProcess(name), 1u);  // refused
}

TEST(MutexSingleInstanceTest, AStartAfterTheFirstEndedRunsNormally) {
  const std::string name = UniqueName("free");
  EXPECT_EQ(ClaimInSecondProcess(name), 0u);
  // The first child has ended, its guard with it.
  EXPECT_EQ(ClaimInSecondProcess(name), 0u);
}

TEST(MutexSingleInstanceTest, TheGuardIsNotInitiallyOwned) {
  const std::string name = UniqueName("owner");
  MutexSingleInstance guard(name);
  ASSERT_TRUE(guard.Claim());
  // A mutex nobody owns can be taken at once by another handle.
  const HANDLE other = OpenMutexW(SYNCHRONIZE, FALSE, Utf8ToWide(name).c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(WaitForSingleObject(other, 0), WAIT_OBJECT_0);
  CloseHandle(other);
}

}  // namespace
}  // namespace kestrune

// The child side of ClaimInSecondProcess; otherwise the ordinary test runner.
int main(int argc, char** argv) {
  const std::wstring command_line = GetCommandLineW();
  const std::size_t flag = command_line.find(kestrune::kChildFlag);
  if (flag != std::wstring::npos) {
    const std::wstring name = command_line.substr(flag + std::wcslen(kestrune::kChildFlag));
    kestrune::MutexSingleInstance guard(kestrune::WideToUtf8(name));
    return guard.Claim() ? 0 : 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include "windows/services/registry_policy_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {

void PrintTo(const PolicyValue& value, std::ostream* out) {
  *out << value.key << "=" << value.value
       << (value.level == PolicyLevel::kMandatory ? " (mandatory)" : " (recommended)");
}

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A place of the test's own under both roots, so nothing else in the prefix
// sees these policies. Its "Policies" key is not there until a test makes it.
const wchar_t* const kTestRoot = L"SOFTWARE\\KestruneTest";
const std::wstring kPolicies = std::wstring(kTestRoot) + L"\\Policies";
const std::wstring kMandatory = kPolicies + L"\\Kestrune";
const std::wstring kRecommended = kMandatory + L"\\Recommended";

PolicyValue Mandatory(std::string key, std::string value) {
  return {std::move(key), std::move(value), PolicyLevel::kMandatory};
}
PolicyValue Recommended(std::string key, std::string value) {
  return {std::move(key), std::move(value), PolicyLevel::kRecommended};
}

// Runs Windows' reg.exe, as an administrator's script or a deployment tool
// writes policy: `reg add HKLM\...\Kestrune /v Warn /t REG_DWORD /d 1 /f`.
void Reg(const std::wstring& arguments) {
  std::wstring command = L"reg.exe " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                             nullptr, nullptr, &startup, &process));
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_EQ(code, 0u) << "reg.exe " << std::string(arguments.begin(), arguments.end());
}

std::wstring KeyArgument(const wchar_t* root, const std::wstring& path) {
  return L"\"" + std::wstring(root) + L"\\" + path + L"\"";
}

void RegAdd(const wchar_t* root, const std::wstring& path, const std::wstring& name,
            const wchar_t* type, const std::wstring& data) {
  Reg(L"add " + KeyArgument(root, path) + L" /v " + name + L" /t " + type + L" /d \"" + data +
      L"\" /f");
}

void SetRaw(HKEY root, const std::wstring& path, const wchar_t* name, DWORD type, const void* data,
            DWORD size) {
  ASSERT_EQ(RegSetKeyValueW(root, path.c_str(), name, type, data, size), ERROR_SUCCESS);
}

// Handles the thread's messages until `done` holds or ten seconds have
// passed; counts those that went to `counted`.
template <typename Condition>
bool PumpUntil(Condition done, HWND counted = nullptr, int* count = nullptr) {
  const ULONGLONG give_up = GetTickCount64() + 10000;
  MSG message;
  while (!done()) {
    if (GetTickCount64() > give_up) return false;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (count != nullptr && message.hwnd == counted) ++*count;
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
  }
  return true;
}

class RegistryPolicySourceTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kTestRoot);
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
  }

  RegistryPolicySource MakeSource() {
    return RegistryPolicySource([this](const std::string& line) { log_.push_back(line); },
                                {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, kPolicies, L"Kestrune"});
  }

  std::vector<std::string> log_;
};

// One key set in several places: what wins comes first. Mandatory beats
// recommended whatever the root; within a level the machine beats the user.
TEST_F(RegistryPolicySourceTest, ListsWhatWinsFirst) {
  RegAdd(L"HKCU", kRecommended, L"FZ", L"REG_SZ", L"20");
  RegAdd(L"HKLM", kRecommended, L"FZ", L"REG_DWORD", L"45");
  RegAdd(L"HKCU", kMandatory, L"Warn", L"REG_DWORD", L"0");
  RegAdd(L"HKCU", kMandatory, L"SD", L"REG_DWORD", L"3");
  RegAdd(L"HKLM", kMandatory, L"Warn", L"REG_DWORD", L"1");

  const std::vector<PolicyValue> values = MakeSource().Read();
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0], Mandatory("Warn", "1"));
  EXPECT_THAT(std::vector<PolicyValue>(values.begin() + 1, values.begin() + 3),
              UnorderedElementsAre(Mandatory("Warn", "0"), Mandatory("SD", "3")));
  EXPECT_EQ(values[3], Recommended("FZ", "45"));
  EXPECT_EQ(values[4], Recommended("FZ", "20"));
  EXPECT_THAT(log_, IsEmpty());
}

TEST_F(RegistryPolicySourceTest, NoPolicyKeysReadAsNoPolicy) {
  EXPECT_THAT(MakeSource().Read(), IsEmpty());
  EXPECT_THAT(log_, IsEmpty());
}

// Each type as Group Policy, Intune or a hand-made .reg file may leave it.
TEST_F(RegistryPolicySourceTest, ReadsNumbersAndTextsAndLogsOtherTypes) {
  const HKEY machine = HKEY_LOCAL_MACHINE;
  const DWORD all_bits = 0xFFFFFFFF;
  SetRaw(machine, kMandatory, L"Days", REG_DWORD, &all_bits, sizeof all_bits);
  const DWORD zero = 0;
  SetRaw(machine, kMandatory, L"AllowStop", REG_DWORD, &zero, sizeof zero);
  // Written without its terminating NUL, and empty.
  SetRaw(machine, kMandatory, L"PlanTime", REG_SZ, L"22:00", 5 * sizeof(wchar_t));
  SetRaw(machine, kMandatory, L"CommandArgs", REG_SZ, L"", sizeof(wchar_t));
  SetRaw(machine, kMandatory, L"Program", REG_SZ, L"定时.exe", 7 * sizeof(wchar_t));
  // Expanded only where the text names a file.
  SetRaw(machine, kMandatory, L"Command", REG_EXPAND_SZ, L"%SystemRoot%\\notepad.exe",
         25 * sizeof(wchar_t));
  SetRaw(machine, kRecommended, L"Program", REG_EXPAND_SZ, L"%SystemRoot%", 13 * sizeof(wchar_t));
  // Not readable as a setting.
  const BYTE bytes[] = {1, 0, 0, 0};
  SetRaw(machine, kMandatory, L"Warn", REG_BINARY, bytes, sizeof bytes);
  const ULONGLONG wide = 5;
  SetRaw(machine, kMandatory, L"FZ", REG_QWORD, &wide, sizeof wide);
  SetRaw(machine, kRecommended, L"SD", REG_MULTI_SZ, L"1\0\0", 3 * sizeof(wchar_t));
  SetRaw(machine, kRecommended, nullptr, REG_SZ, L"x", 2 * sizeof(wchar_t));  // the default value
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"SystemRoot", windows, MAX_PATH), 0u);
  const std::wstring notepad = std::wstring(windows) + L"\\notepad.exe";

  EXPECT_THAT(
      MakeSource().Read(),
      UnorderedElementsAre(Mandatory("Days", "4294967295"), Mandatory("AllowStop", "0"),
                           Mandatory("PlanTime", "22:00"), Mandatory("CommandArgs", ""),
                           Mandatory("Program", "定时.exe"),
                           Mandatory("Command", std::string(notepad.begin(), notepad.end())),
                           Recommended("Program", "%SystemRoot%")));
  std::vector<std::string> type_lines;
  for (const std::string& line : log_) {
    if (line.find(": ignored, a value of type") != std::string::npos) type_lines.push_back(line);
  }
  EXPECT_THAT(type_lines, UnorderedElementsAre(HasSubstr("\\Kestrune\\Warn: ignored"),
                                               HasSubstr("\\Kestrune\\FZ: ignored"),
                                               HasSubstr("\\Recommended\\SD: ignored")));
}

// What the policy leaves out is logged when it changes, not at every read:
// the program reads again after each change, a Group Policy refresh too.
TEST_F(RegistryPolicySourceTest, LogsWhatItLeavesOutOnceForEachState) {
  RegistryPolicySource source = MakeSource();
  const DWORD bytes = 0x0100;
  SetRaw(HKEY_LOCAL_MACHINE, kMandatory, L"Warn", REG_BINARY, &bytes, 2);
  SetRaw(HKEY_LOCAL_MACHINE, kMandatory, L"PlanTime", REG_SZ, L"22:00", 6 * sizeof(wchar_t));
  source.Read();
  source.Read();
  EXPECT_THAT(log_, UnorderedElementsAre(HasSubstr("\\Kestrune\\Warn: ignored"),
                                         HasSubstr("the plan needs both PlanAction and PlanTime")));

  const DWORD shut_down = 1;
  SetRaw(HKEY_LOCAL_MACHINE, kMandatory, L"PlanAction", REG_DWORD, &shut_down, sizeof shut_down);
  log_.clear();
  source.Read();
  EXPECT_THAT(log_, ElementsAre(HasSubstr("\\Kestrune\\Warn: ignored")))
      << "the rest of the old state again";

  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kMandatory.c_str(), L"PlanAction");
  log_.clear();
  source.Read();
  EXPECT_THAT(log_, UnorderedElementsAre(HasSubstr("\\Kestrune\\Warn: ignored"),
                                         HasSubstr("the plan needs both PlanAction and PlanTime")))
      << "a state come back is logged again";
}

// The watch starts before the machine has any policy key, as on a machine a
// policy first reaches while the program runs: the keys appear under a key
// that was not there either. It looks once at its start, for a change since
// the program's own read; after that a change of another program's policy
// calls nothing, a change under either root and a deletion do.
TEST_F(RegistryPolicySourceTest, NoticesChangesToKeysMadeAfterTheStart) {
  RegistryPolicySource source = MakeSource();
  EXPECT_THAT(source.Read(), IsEmpty());  // what the program read at its start
  RegAdd(L"HKCU", kRecommended, L"FZ", L"REG_DWORD", L"15");
  std::vector<std::vector<PolicyValue>> seen;
  const DWORD test_thread = GetCurrentThreadId();
  auto watch = source.WatchChanges([&] {
    EXPECT_EQ(GetCurrentThreadId(), test_thread) << "called on another thread";
    seen.push_back(source.Read());
  });
  ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 1; }))
      << "the change before the watch began went unnoticed";
  EXPECT_THAT(seen[0], ElementsAre(Recommended("FZ", "15")));

  RegAdd(L"HKLM", kMandatory, L"Warn", L"REG_DWORD", L"1");
  ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 2; })) << "the new key went unnoticed";
  EXPECT_THAT(seen[1], ElementsAre(Mandatory("Warn", "1"), Recommended("FZ", "15")));

  // Another program's policy changes under the same key: the watch wakes
  // (its window gets the news) and calls nothing.
  const HWND watch_window = FindWindowExW(HWND_MESSAGE, nullptr, L"KestrunePolicyWatch", nullptr);
  ASSERT_NE(watch_window, nullptr);
  int woken = 0;
  RegAdd(L"HKLM", kPolicies + L"\\Other", L"Warn", L"REG_DWORD", L"0");
  ASSERT_TRUE(PumpUntil([&] { return woken >= 1; }, watch_window, &woken));
  EXPECT_EQ(seen.size(), 2u) << "called for another program's policy";

  RegAdd(L"HKCU", kRecommended, L"FZ", L"REG_DWORD", L"20");
  ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 3; })) << "the user's key went unnoticed";
  EXPECT_THAT(seen[2], ElementsAre(Mandatory("Warn", "1"), Recommended("FZ", "20")));

  Reg(L"delete " + KeyArgument(L"HKLM", kMandatory) + L" /f");
  ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 4; })) << "the deletion went unnoticed";
  EXPECT_THAT(seen[3], ElementsAre(Recommended("FZ", "20")));

  // Still armed after the key it lived under went.
  RegAdd(L"HKLM", kMandatory, L"SD", L"REG_DWORD", L"2");
  ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 5; }));
  EXPECT_THAT(seen[4], ElementsAre(Mandatory("SD", "2"), Recommended("FZ", "20")));
}

}  // namespace
}  // namespace kestrune

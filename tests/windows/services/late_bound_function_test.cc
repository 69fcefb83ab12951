#include "windows/services/late_bound_function.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "windows/services/dll_search_order.h"
// After windows.h, which it needs.
#include <wtsapi32.h>

#include <string>

namespace kestrune {
namespace {

using TickCountFunction = ULONGLONG(WINAPI*)();

TEST(LateBoundFunctionTest, FindsWhatTheSystemHasAndNothingElse) {
  const struct {
    const wchar_t* library;
    const char* name;
    bool found;
  } rows[] = {
      {L"kernel32.dll", "GetTickCount64", true},
      {L"kernel32.dll", "KestruneNoSuchFunction", false},
      {L"kestrune-no-such-library.dll", "GetTickCount64", false},
  };
  for (const auto& row : rows) {
    const LateBoundFunction<TickCountFunction> function(row.library, row.name);
    EXPECT_EQ(function.get() != nullptr, row.found) << row.name;
    EXPECT_EQ(function.get() != nullptr, row.found) << row.name << ", asked again";
  }
  const LateBoundFunction<TickCountFunction> tick_count(L"kernel32.dll", "GetTickCount64");
  EXPECT_GT(tick_count.get()(), 0u);
}

TEST(LateBoundFunctionTest, TheLibraryLoadsAtTheFirstCallNotBefore) {
  // A system DLL nothing in this test program uses.
  constexpr const wchar_t* kLibrary = L"wtsapi32.dll";
  ASSERT_EQ(GetModuleHandleW(kLibrary), nullptr);
  const LateBoundFunction<decltype(&::WTSFreeMemory)> free_memory(kLibrary, "WTSFreeMemory");
  EXPECT_EQ(GetModuleHandleW(kLibrary), nullptr);
  EXPECT_NE(free_memory.get(), nullptr);
  EXPECT_NE(GetModuleHandleW(kLibrary), nullptr);
}

// A DLL planted beside the program under a name the system folder lacks: an
// ordinary LoadLibraryW finds it there, the system-folder load does not, and
// once the program's start has narrowed the search order, neither does the
// ordinary load (what the system's own delay loads use). Last, as it changes
// the whole process.
TEST(LateBoundFunctionTest, ADllBesideTheProgramIsNeverLoaded) {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
  const std::wstring planted =
      self.substr(0, self.find_last_of(L'\\') + 1) + L"kestrune-planted.dll";
  ASSERT_TRUE(CopyFileW(self.c_str(), planted.c_str(), FALSE));
  const HMODULE found_beside = LoadLibraryW(L"kestrune-planted.dll");
  EXPECT_NE(found_beside, nullptr) << "the ordinary search order finds the planted file";
  if (found_beside != nullptr) FreeLibrary(found_beside);

  EXPECT_EQ(LoadSystemLibrary(L"kestrune-planted.dll"), nullptr);

  ASSERT_TRUE(SearchDllsInSystemFolderOnly());
  const HMODULE after = LoadLibraryW(L"kestrune-planted.dll");
  EXPECT_EQ(after, nullptr);
  if (after != nullptr) FreeLibrary(after);
  EXPECT_NE(LoadLibraryW(L"version.dll"), nullptr) << "system DLLs still load by name";
  DeleteFileW(planted.c_str());
}

}  // namespace
}  // namespace kestrune

// The manifest as Windows reads it: from the built Kestrune.exe's resources.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "os/windows/utf16.h"

namespace kestrune {
namespace {

// An empty result means either that the file could not be loaded or that it has no manifest under
// the ID looked up; the test fails on both.
std::string ManifestOf(const char* executable) {
  // Mapped as data only, so none of the program's code runs and its imports are not resolved.
  const HMODULE module = LoadLibraryExW(Utf8ToWide(executable).c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return std::string();
  std::string text;
  // ID 1 is where Windows looks for the manifest that governs a starting process.
  if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const HGLOBAL loaded = LoadResource(module, found);
    // Copied by its size, since resource data need not end in a NUL, and before FreeLibrary unmaps
    // the memory it points into.
    text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

TEST(ExecutableManifestTest, RunsAsTheUserWithModernControlsAndPerMonitorDpi) {
  const char* executable = std::getenv("KESTRUNE_EXE");
  ASSERT_NE(executable, nullptr) << "KESTRUNE_EXE names the built Kestrune.exe";
  const std::string manifest = ManifestOf(executable);
  ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << executable;
  // Windows refuses to start a program that asks for elevation from the Run key.
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_EQ(manifest.find("requireAdministrator"), std::string::npos);
  EXPECT_EQ(manifest.find("highestAvailable"), std::string::npos);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  // The angle brackets make the match cover the element's whole text.
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor<"), std::string::npos);
}

}  // namespace
}  // namespace kestrune

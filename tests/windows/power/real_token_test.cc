#include <gtest/gtest.h>

#include "windows/power/power_api.h"
#include "windows/power/privileges.h"

namespace kestrune {
namespace {

bool HoldsEnabledShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  LUID luid = {};
  LookupPrivilegeValueW(nullptr, kShutdownPrivilegeName, &luid);
  PRIVILEGE_SET set = {};
  set.PrivilegeCount = 1;
  set.Control = PRIVILEGE_SET_ALL_NECESSARY;
  set.Privilege[0].Luid = luid;
  set.Privilege[0].Attributes = SE_PRIVILEGE_ENABLED;
  BOOL held = FALSE;
  PrivilegeCheck(token, &set, &held);
  CloseHandle(token);
  return held != FALSE;
}

// The process's own token, through the real calls: only the privilege is
// touched, no power request is made.
TEST(RealTokenTest, SetShutdownPrivilegeEnablesItOnTheProcessToken) {
  ASSERT_TRUE(SetShutdownPrivilege(SystemPowerApi(), true));
  EXPECT_TRUE(HoldsEnabledShutdownPrivilege());
  ASSERT_TRUE(SetShutdownPrivilege(SystemPowerApi(), false));
  EXPECT_FALSE(HoldsEnabledShutdownPrivilege());
  ASSERT_TRUE(SetShutdownPrivilege(SystemPowerApi(), true));
}

}  // namespace
}  // namespace kestrune

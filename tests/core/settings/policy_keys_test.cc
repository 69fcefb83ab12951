/*
 * Checks the table of policy keys and the lookups built on it. The table's own consistency check
 * is run on damaged copies, texts are read through ReadPolicyNumber under the type and range of
 * their key, and names are looked up without regard to case.
 */
#include "core/settings/policy_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace kestrune {
namespace {

using Table = PolicyKeyEntry[kPolicyKeyCount];

TEST(PolicyTableTest, TheCheckRefusesBrokenTables) {
  struct Case {
    const char* fault;
    std::function<void(Table&)> spoil;
  };
  const Case cases[] = {
      {"two rows swapped", [](Table& t) { std::swap(t[0], t[1]); }},
      {"a name doubled in another case", [](Table& t) { t[1].key = "allowstop"; }},
      {"the name of a settings key", [](Table& t) { t[1].key = "snooze"; }},
      {"no Chinese description", [](Table& t) { t[2].description_zh_cn = ""; }},
      {"an empty range", [](Table& t) { t[1].lowest = t[1].highest + 1; }},
  };
  // Each case gets a fresh copy that is first shown to pass, so the refusal can only come from the
  // one fault put in.
  for (const Case& c : cases) {
    Table rows;
    std::copy(std::begin(kPolicyTable), std::end(kPolicyTable), rows);
    ASSERT_TRUE(IsCompletePolicyTable(rows));
    c.spoil(rows);
    EXPECT_FALSE(IsCompletePolicyTable(rows)) << c.fault;
  }
}

TEST(PolicyTableTest, ValuesReadByTheirKeysTypeAndRange) {
  struct Case {
    PolicyKey key;
    const char* text;
    std::optional<std::int32_t> read;
  };
  // Times read as minutes after midnight, so 7:05 gives 425; the hour may have one digit, the
  // minutes need two. An empty result must stay distinct from 0, which is a valid reading for
  // AllowStop and for midnight.
  const Case cases[] = {
      {PolicyKey::kAllowStop, "0", 0},
      {PolicyKey::kAllowStop, "2", std::nullopt},
      {PolicyKey::kAllowStop, "no", std::nullopt},
      {PolicyKey::kMaxPostpones, "0", 0},
      {PolicyKey::kMaxPostpones, "0x2", 2},
      {PolicyKey::kMaxPostpones, " 3", 3},
      {PolicyKey::kMaxPostpones, "-1", std::nullopt},
      {PolicyKey::kMaxPostpones, "", std::nullopt},
      {PolicyKey::kMaxPostponeMinutes, "0", std::nullopt},
      {PolicyKey::kMaxPostponeMinutes, "600", 600},
      {PolicyKey::kMaxPostponeMinutes, "601", std::nullopt},
      {PolicyKey::kPlanDays, "31", 31},
      {PolicyKey::kPlanDays, "0", std::nullopt},
      {PolicyKey::kPlanDays, "128", std::nullopt},
      {PolicyKey::kPlanTime, "22:00", 22 * 60},
      {PolicyKey::kPlanTime, "7:05", 7 * 60 + 5},
      {PolicyKey::kPlanTime, "00:00", 0},
      {PolicyKey::kPlanTime, "23:59", 23 * 60 + 59},
      {PolicyKey::kPlanTime, "24:00", std::nullopt},
      {PolicyKey::kPlanTime, "22:60", std::nullopt},
      {PolicyKey::kPlanTime, "22:0", std::nullopt},
      {PolicyKey::kPlanTime, "22:00:00", std::nullopt},
      {PolicyKey::kPlanTime, "10:00 PM", std::nullopt},
      {PolicyKey::kPlanTime, "+1:00", std::nullopt},
      {PolicyKey::kPlanTime, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadPolicyNumber(c.key, c.text), c.read) << PolicyKeyOf(c.key).key << "=" << c.text;
  }
}

// A name from the ordinary settings finds nothing here, in keeping with the table check above,
// which refuses a policy key that reuses one.
TEST(PolicyTableTest, KeysAreFoundInAnyCaseAndSettingsKeysAreNotPolicyKeys) {
  EXPECT_EQ(FindPolicyKey("maxpostpones"), PolicyKey::kMaxPostpones);
  EXPECT_EQ(FindPolicyKey("Snooze"), std::nullopt);
}

}  // namespace
}  // namespace kestrune

/*
 * Checks how an administrator's values combine with the user's settings file. A Policy is built
 * from entries of key, text and level; a PolicyReadView puts it in front of a file store, and an
 * IniFile reading through the view gets the combined result. The first tests follow values along
 * that path. The later ones ask the Policy itself for its limits, its plan, its locked and
 * recommended keys and the entries it ignored.
 */
#include "core/settings/policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/settings/ini_file.h"
#include "tests/support/memory_file_store.h"

namespace kestrune {
namespace {

constexpr PolicyLevel kMandatory = PolicyLevel::kMandatory;
constexpr PolicyLevel kRecommended = PolicyLevel::kRecommended;

TEST(PolicyPrecedenceTest, MandatoryBeatsTheUserWhoBeatsRecommendedWhichBeatsTheDefault) {
  struct Case {
    std::optional<const char*> mandatory;
    std::optional<const char*> users;
    std::optional<const char*> recommended;
    std::int32_t minutes;
    ValueOrigin origin;
  };
  // In the last row the mandatory text is no integer, and the result is the built-in 30 instead of
  // the user's 20: an unreadable mandatory value still shuts out the user's.
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, 30, ValueOrigin::kBuiltIn},
      {std::nullopt, std::nullopt, "45", 45, ValueOrigin::kRecommended},
      {std::nullopt, "20", "45", 20, ValueOrigin::kUser},
      {std::nullopt, "20", std::nullopt, 20, ValueOrigin::kUser},
      {"60", "20", "45", 60, ValueOrigin::kMandatory},
      {"60", std::nullopt, std::nullopt, 60, ValueOrigin::kMandatory},
      {"60", std::nullopt, "45", 60, ValueOrigin::kMandatory},
      // A value that does not read falls back as in the user's own file.
      {"many", "20", std::nullopt, 30, ValueOrigin::kMandatory},
  };
  for (const Case& c : cases) {
    std::vector<PolicyValue> values;
    if (c.mandatory) values.push_back({"FZ", *c.mandatory, kMandatory});
    // The key is in lower case here, so policy keys have to match the settings key in any case.
    if (c.recommended) values.push_back({"fz", *c.recommended, kRecommended});
    const Policy policy(values);
    // SD=2 stands in the user's text in each case, so the action read below shows whether the
    // policy left other keys alone.
    const std::string users =
        c.users ? std::string("[Set]\nSD=2\nFZ=") + *c.users + "\n" : std::string("[Set]\nSD=2\n");
    MemoryFileStore files;
    files.Put("/home/u/Kestrune.ini", users);
    PolicyReadView view(files, policy);
    const IniFile ini(view, "/home/u/Kestrune.ini");
    StoredSettings read;
    ReadSetting(ini, SettingsKeyOf(SettingKey::kMinutes), read);
    ReadSetting(ini, SettingsKeyOf(SettingKey::kAction), read);
    const std::string label = std::string("mandatory ") + c.mandatory.value_or("-") + ", user " +
                              c.users.value_or("-") + ", recommended " +
                              c.recommended.value_or("-");
    EXPECT_EQ(read.minutes, c.minutes) << label;
    EXPECT_EQ(OriginOf(SettingKey::kMinutes, users, policy), c.origin) << label;
    // The other keys read as the user left them, and the view writes nothing.
    EXPECT_EQ(read.action, ActionKind::kLogOff) << label;
    EXPECT_EQ(files.Read("/home/u/Kestrune.ini"), users) << label;
  }
}

// Without policy the view reports the missing file as missing. With one recommended value it must
// still offer text to read, though the store is empty, and a write through it must raise.
TEST(PolicyPrecedenceTest, AViewWithoutPolicyOrFileFindsNoFile) {
  MemoryFileStore files;
  const Policy none;
  PolicyReadView view(files, none);
  EXPECT_EQ(view.Read("/home/u/Kestrune.ini"), std::nullopt);
  const Policy recommended({{"Warn", "1", kRecommended}});
  PolicyReadView with(files, recommended);
  const IniFile ini(with, "/home/u/Kestrune.ini");
  EXPECT_TRUE(ini.ReadBool("CB", "Warn", false));
  IniFile writer(with, "/home/u/Kestrune.ini");
  EXPECT_ANY_THROW(writer.WriteBool("CB", "Warn", false));
}

TEST(PolicyModelTest, LimitsAndThePlanComeOnlyFromMandatoryValuesThatRead) {
  const Policy policy({
      {"AllowStop", "0", kMandatory},
      {"MaxPostpones", "2", kMandatory},
      {"MaxPostpones", "5", kMandatory},  // the first wins
      {"MaxPostponeMinutes", "900", kMandatory},
      {"RequireWarning", "1", kRecommended},
      {"PlanAction", "3", kMandatory},
      {"PlanTime", "22:00", kMandatory},
      {"PlanDays", "31", kMandatory},
      {"Version", "7", kMandatory},
      {"AutoRun", "1", kRecommended},
      {"Colour", "red", kMandatory},
      {"CBCF", "1", kMandatory},
      {"Snooze", "5", kRecommended},
  });
  EXPECT_FALSE(policy.Limits().allow_stop);
  EXPECT_EQ(policy.Limits().max_postpones, 2);
  EXPECT_EQ(policy.Limits().max_postpone_minutes, std::nullopt);
  EXPECT_FALSE(policy.Limits().require_warning);
  ASSERT_TRUE(policy.Plan());
  // Action 3 is the restart, 22:00 is 22 * 60 = 1320 minutes after midnight, and PlanDays is taken
  // over as 31.
  EXPECT_EQ(*policy.Plan(), (AdministratorPlan{ActionKind::kRestart, 22 * 60, 31, false}));
  EXPECT_EQ(policy.LockedKeys(), std::vector<SettingKey>{SettingKey::kRepeatDaily});
  EXPECT_EQ(policy.RecommendedKeys(), std::vector<SettingKey>{SettingKey::kSnoozeMinutes});
  // Out of range, recommended limit, the file's format, the start-up
  // entry's mirror, the unknown key.
  EXPECT_EQ(policy.Ignored().size(), 5u);
}

// A plan needs an action and a time that are both mandatory and readable. The rows fail in turn by
// having no action, an hour of 25, an action of 9, and an action that is only recommended. Each
// must also leave something in Ignored(), so that a plan that does not arm can be explained.
TEST(PolicyModelTest, HalfAPlanOrAnActionOutOfRangeArmsNothing) {
  const std::vector<std::vector<PolicyValue>> plans = {
      {{"PlanTime", "22:00", kMandatory}},
      {{"PlanAction", "1", kMandatory}, {"PlanTime", "25:00", kMandatory}},
      {{"PlanAction", "9", kMandatory}, {"PlanTime", "22:00", kMandatory}},
      {{"PlanAction", "1", kRecommended}, {"PlanTime", "22:00", kMandatory}},
  };
  for (const auto& values : plans) {
    const Policy policy(values);
    EXPECT_FALSE(policy.Plan()) << values.front().key << "=" << values.front().value;
    EXPECT_FALSE(policy.Ignored().empty());
  }
}

}  // namespace
}  // namespace kestrune

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

// Every combination of the keys that hold the timing, pressed Start on at
// 2026-12-15 10:00:00.250, against what the program armed (or said) before
// its plan was a value of its own: tests/core/schedule/plan_combinations.txt,
// written from that program and kept since. KESTRUNE_WRITE_PLAN_TABLE=path
// writes the table this build gives.
std::string Describe(const Harness& h) {
  const ScheduleStatus s = h.form->GetSchedule().Status();
  std::ostringstream out;
  if (s.armed) {
    const CivilDate d = DecodeDate(*s.target);
    const CivilTime t = DecodeTime(*s.target);
    char moment[40];
    std::snprintf(moment, sizeof moment, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month,
                  d.day, t.hour, t.minute, t.second, t.millisecond);
    out << "armed " << moment << " kind " << static_cast<int>(s.action) << " warn " << s.warn
        << " repeat " << s.repeat_daily << " name " << h.form->GetSchedule().ActionName();
  } else {
    out << "idle";
  }
  for (const std::string& box : h.dialogs.log) out << " | " << box;
  out << " | minutes " << h.form->minutes_edit.Text() << " | RQ in memory "
      << h.form->settings.date_text;
  return out.str();
}

std::vector<std::string> PlanTable() {
  const char* dates[][2] = {
      {"2026/12/15", "11:00:00"},  // later today
      {"2026/12/20", "08:00:00"},  // a later day, earlier in its day
      {"2026/12/15", "09:30:00"},  // passed today: the load repairs it to now
      {"2026/12/14", "10:30:00"},  // a day passed: the load repairs it to today
  };
  std::vector<std::string> lines;
  for (const char* mode : {"0", "1", "2"}) {
    for (const char* repeat : {"0", "1"}) {
      for (const char* minutes : {"3", "30"}) {
        for (const auto& date : dates) {
          for (const char* kind : {"1", "5", "9"}) {
            for (const char* logon : {"0", "1"}) {
              for (const char* warn : {"0", "1"}) {
                const std::string ini = std::string("[CB]\nRBFS=") + mode + "\nCBCF=" + repeat +
                                        "\nAutoRun=" + logon + "\nWarn=" + warn +
                                        "\n[Set]\nFZ=" + minutes + "\nRQ=" + date[0] +
                                        "\nSJ=" + date[1] + "\nSD=" + kind + "\n";
                Harness h;
                h.PutIni(ini);
                StartShown(h);
                Click(h, h.form->start_button);
                std::string keys = ini;
                for (char& c : keys) c = c == '\n' ? ' ' : c;
                lines.push_back(keys + "-> " + Describe(h));
              }
            }
          }
        }
      }
    }
  }
  return lines;
}

TEST(PlanFromSettingsTest, EveryCombinationOfTheStoredKeysArmsAsBefore) {
  const std::vector<std::string> lines = PlanTable();
  if (const char* path = std::getenv("KESTRUNE_WRITE_PLAN_TABLE")) {
    std::ofstream out(path);
    for (const std::string& line : lines) out << line << "\n";
  }
  std::ifstream in(std::string(KESTRUNE_SOURCE_DIR) + "/tests/core/schedule/plan_combinations.txt");
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
}

}  // namespace
}  // namespace kestrune

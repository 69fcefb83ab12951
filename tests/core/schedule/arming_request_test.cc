#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "tests/core/schedule/scenario_steps.h"

namespace kestrune {
namespace {

using namespace scenario;

using Outcomes = std::deque<RequestResult>;
constexpr RequestResult kAccepted = RequestResult::kAccepted;
constexpr RequestResult kRefused = RequestResult::kRefused;
constexpr RequestResult kPending = RequestResult::kPending;
constexpr RequestResult kRefusedForGood = RequestResult::kRefusedForGood;

// Date mode, log off at 10:01:00, armed at 10:00:00.250.
void ArmLogOffAtTenOhOne(Harness& h, bool warn) {
  h.PutIni(std::string("[CB]\nRBFS=1\nWarn=") + (warn ? "1" : "0") +
           "\n[Set]\nRQ=2026/12/15\nSJ=10:01:00\nSD=2\n");
  StartShown(h);
  Click(h, h.form->start_button);
  ASSERT_TRUE(Armed(*h.form));
}

struct OutcomeRow {
  const char* name;
  Outcomes outcomes;
  std::size_t requests;
};

class ArmingRequestTest : public testing::TestWithParam<OutcomeRow> {};

// Every tick of the firing window finds the plan due; what the system said to
// the first request decides whether a second one is made.
TEST_P(ArmingRequestTest, WithoutWarningTheOutcomeDecidesTheOnlyRetry) {
  const OutcomeRow& row = GetParam();
  Harness h;
  h.power.outcomes = row.outcomes;
  ArmLogOffAtTenOhOne(h, /*warn=*/false);

  RunUntil(h, At(15, 10, 1, 10));
  EXPECT_EQ(h.power.log, std::vector<std::string>(row.requests, "logoff"));
  EXPECT_TRUE(IdleLook(*h.form)) << "the late stop ends the schedule in every case";
  EXPECT_TRUE(h.form->GetSchedule().ActionIssued());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ArmingRequestTest,
    testing::Values(OutcomeRow{"Accepted", {kAccepted}, 1}, OutcomeRow{"Pending", {kPending}, 1},
                    OutcomeRow{"RefusedThenAccepted", {kRefused, kAccepted}, 2},
                    OutcomeRow{"RefusedThenPending", {kRefused, kPending}, 2},
                    OutcomeRow{"RefusedTwice", {kRefused, kRefused, kRefused}, 2},
                    // A command that cannot start: a second try would fail alike.
                    OutcomeRow{"RefusedForGood", {kRefusedForGood, kAccepted}, 1},
                    OutcomeRow{"RefusedThenRefusedForGood", {kRefused, kRefusedForGood}, 2}),
    [](const testing::TestParamInfo<OutcomeRow>& info) { return info.param.name; });

TEST(ArmingRequestWarningTest, TheCountsEndRequestsOnce) {
  Harness h;
  ArmLogOffAtTenOhOne(h, /*warn=*/true);

  RunUntil(h, At(15, 10, 1, 0, 250));
  EXPECT_EQ(h.power.log, std::vector<std::string>{"logoff"});
  RunUntil(h, At(15, 10, 2, 0));
  EXPECT_EQ(h.power.log.size(), 1u);
}

TEST(ArmingRequestDailyTest, EachOccurrenceHasItsOwnRequestAndItsOwnRetry) {
  Harness h;
  h.arguments = {"au"};
  h.PutIni("[CB]\nAutoRun=1\nRBFS=1\nCBCF=1\nWarn=0\n[Set]\nRQ=2026/12/15\nSJ=22:00:00\nSD=5\n");
  h.power.outcomes = {kRefused, kRefused, kRefused, kAccepted};
  StartShown(h);
  Activate(h);
  MainForm& f = *h.form;
  ASSERT_TRUE(Armed(f));

  RunUntil(h, At(15, 22, 0, 10));
  EXPECT_EQ(h.power.log, (std::vector<std::string>{"suspend", "suspend"}))
      << "refused, tried once more, then left";
  EXPECT_TRUE(IdleLook(f));

  Click(h, f.start_button);
  ASSERT_EQ(Ms(f.GetSchedule().Target()), At(16, 22, 0, 0));
  RunUntil(h, At(16, 22, 0, 10));
  EXPECT_EQ(h.power.log.size(), 4u) << "the next evening is refused once, then taken";
}

// A daily command whose program cannot start is tried once that evening and
// armed for the next as after any refusal; with the warning, the count's end
// makes the only request.
TEST(ArmingRequestDailyTest, ACommandThatCannotStartIsTriedOnceAndTheNextDayComes) {
  for (const bool warn : {false, true}) {
    SCOPED_TRACE(warn ? "with the warning" : "without the warning");
    Harness h;
    h.arguments = {"au"};
    h.PutIni(std::string("[CB]\nAutoRun=1\nRBFS=1\nCBCF=1\nWarn=") + (warn ? "1" : "0") +
             "\n[Set]\nRQ=2026/12/15\nSJ=22:00:00\nSD=8\nCommand=/opt/tools/backup.sh\n");
    h.power.outcomes = {kRefusedForGood, kAccepted};
    StartShown(h);
    Activate(h);
    MainForm& f = *h.form;
    ASSERT_TRUE(Armed(f));

    RunUntil(h, At(15, 22, 0, 10));
    EXPECT_EQ(h.power.log, std::vector<std::string>{"command"});
    if (warn) {
      ASSERT_TRUE(h.warn->window.Visible()) << "the window stays after its request";
      Click(h, h.warn->cancel_button);
    }
    EXPECT_TRUE(IdleLook(f));

    Click(h, f.start_button);
    ASSERT_EQ(Ms(f.GetSchedule().Target()), At(16, 22, 0, 0));
    RunUntil(h, At(16, 22, 0, 10));
    EXPECT_EQ(h.power.log, (std::vector<std::string>{"command", "command"}))
        << "the next evening makes its own request";
  }
}

}  // namespace
}  // namespace kestrune

/*
 * Checks in which order a hold that keeps the system awake creates, sets and clears its power
 * request and the thread's execution state. Two tests hand the hold a table of recording callbacks
 * and compare the whole call list after its destructor has run. The last one uses the default
 * calls and reads the state back from the system.
 */
#include "windows/services/system_required_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrune {
namespace {

// The system's side as calls, one line each, with numbered request handles.
struct Recorded {
  // Static because the callbacks capture nothing; the record therefore outlives a test, and the
  // tests that use it reset it first.
  static std::vector<std::string> calls;
  static int next_handle;
  static bool refuse_set;

  static SystemRequiredApi Api() {
    return {[](const std::wstring& reason) -> HANDLE {
              calls.push_back("create " + std::string(reason.begin(), reason.end()));
              // Incremented before use, so the first handle is 1 and none is null.
              return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(++next_handle));
            },
            [](HANDLE request) {
              calls.push_back("set " + std::to_string(reinterpret_cast<INT_PTR>(request)));
              return !refuse_set;
            },
            [](HANDLE request) {
              calls.push_back("clear " + std::to_string(reinterpret_cast<INT_PTR>(request)));
            },
            [](EXECUTION_STATE state) -> EXECUTION_STATE {
              calls.push_back(state == (ES_CONTINUOUS | ES_SYSTEM_REQUIRED) ? "state required"
                              : state == ES_CONTINUOUS                      ? "state cleared"
                                                                            : "state other");
              return 0;
            }};
  }
};
std::vector<std::string> Recorded::calls;
int Recorded::next_handle = 0;
bool Recorded::refuse_set = false;

TEST(SystemRequiredRequestTest, HoldsWithTheReasonMovesWithoutAGapAndReleasesAll) {
  Recorded::calls.clear();
  Recorded::next_handle = 0;
  Recorded::refuse_set = false;
  {
    SystemRequiredRequest hold(Recorded::Api());
    hold.Release();
    EXPECT_TRUE(Recorded::calls.empty()) << "nothing to release before a hold";
    hold.Hold("Kestrune: shutdown at 23:30");
    hold.Hold("Kestrune: shutdown at 23:40");
    hold.Release();
    hold.Release();
    // Left held, so the destructor at the closing brace has to release it before the calls are
    // compared.
    hold.Hold("Kestrune: shutdown at 23:50");
  }
  // Request 2 is set before 1 is cleared, so a request stays in force throughout the change. The
  // second Release in a row adds no call.
  EXPECT_THAT(Recorded::calls,
              testing::ElementsAre("create Kestrune: shutdown at 23:30", "set 1", "state required",
                                   "create Kestrune: shutdown at 23:40", "set 2", "clear 1",
                                   "state required", "clear 2", "state cleared",
                                   "create Kestrune: shutdown at 23:50", "set 3", "state required",
                                   "clear 3", "state cleared"));
}

TEST(SystemRequiredRequestTest, ARefusedRequestLeavesTheExecutionState) {
  Recorded::calls.clear();
  Recorded::next_handle = 0;
  Recorded::refuse_set = true;
  {
    SystemRequiredRequest hold(Recorded::Api());
    hold.Hold("Kestrune: hibernate at 07:00");
  }
  Recorded::refuse_set = false;
  // The refused request is cleared at once, within Hold, and not again on destruction; the
  // execution state alone then carries the hold.
  EXPECT_THAT(Recorded::calls, testing::ElementsAre("create Kestrune: hibernate at 07:00", "set 1",
                                                    "clear 1", "state required", "state cleared"));
}

// The real calls, as far as the system running the test implements them: the
// thread's execution state reads back as the hold left it.
TEST(SystemRequiredRequestTest, TheThreadsExecutionStateFollowsTheHold) {
  SystemRequiredRequest hold;
  hold.Hold("Kestrune: shutdown at 23:30");
  // The call returns the previous state, and passing the same flags leaves the hold's state as it
  // was for Release to clear.
  EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED),
            ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
  hold.Release();
  EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), ES_CONTINUOUS);
}

}  // namespace
}  // namespace kestrune

/*
 * Checks the life of a subscription: adding an observer to a list returns a handle, and the
 * observer is told for as long as that handle lives. Most observers here append a name to a log,
 * so the log's contents and order show who was told and when. The cases end, move or replace
 * handles between rounds, change the list from inside a round, and destroy the list before its
 * handles or while it is telling.
 */
#include "core/base/subscription.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrune {
namespace {

using Log = std::vector<std::string>;
using Observers = SubscriberList<std::function<void()>>;

void Tell(Observers& observers) {
  observers.ForEach([](const std::function<void()>& observer) { observer(); });
}

// A subscriber that writes its name to `log` each time it is told.
Subscription Writer(Observers& observers, Log& log, const std::string& name) {
  // The name is copied because the caller's string may be a temporary that ends with the call. The
  // log is held by reference and must outlive every round that can reach this observer.
  return observers.Add([&log, name] { log.push_back(name); });
}

TEST(SubscriptionTest, ASubscriberWhoseHandleEndedIsNeverToldAgain) {
  struct Case {
    const char* name;
    // The optional lets a case destroy the handle at a chosen moment instead of at the end of the
    // scope. In "assigned over" the new observer is added before the old subscription ends, so "c"
    // comes after "b".
    std::function<void(std::optional<Subscription>& handle, Observers&, Log&)> end;
    Log told;
  } cases[] = {
      {"destroyed", [](auto& handle, auto&, auto&) { handle.reset(); }, {"b", "b"}},
      {"reset", [](auto& handle, auto&, auto&) { handle->Reset(); }, {"b", "b"}},
      {"assigned over",
       [](auto& handle, auto& observers, auto& log) { *handle = Writer(observers, log, "c"); },
       {"b", "c", "b", "c"}},
      {"moved into a handle that then went",
       [](auto& handle, auto&, auto&) { Subscription moved = std::move(*handle); },
       {"b", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Observers observers;
    Log log;
    std::optional<Subscription> a(Writer(observers, log, "a"));
    // The handle must be kept in a variable: a discarded one would end the subscription at once
    // and "b" would not be told.
    const Subscription b = Writer(observers, log, "b");
    c.end(a, observers, log);
    Tell(observers);
    Tell(observers);
    EXPECT_EQ(log, c.told);
  }
}

TEST(SubscriptionTest, AMovedHandleKeepsExactlyOneSubscription) {
  Observers observers;
  Log log;
  std::vector<Subscription> handles;
  // Growing the vector moves the handles already in it.
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    handles.push_back(Writer(observers, log, name));
  }
  Subscription kept = std::move(handles[1]);
  kept = std::move(kept);  // onto itself: still the one subscription
  // The slot was emptied by the move into `kept`, so taking over the fourth handle ends no
  // subscription.
  handles[1] = std::move(handles[3]);
  EXPECT_FALSE(handles[3].Active());
  EXPECT_TRUE(kept.Active());
  Tell(observers);
  // Observers are told in the order they subscribed, wherever their handles have moved since. The
  // extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(log, (Log{"a", "b", "c", "d", "e"}));

  log.clear();
  handles.clear();
  Tell(observers);
  EXPECT_EQ(log, Log{"b"}) << "only the handle moved out of the vector is left";
}

// Three subscribers; the first does something to the list while it is told.
TEST(SubscriptionTest, ChangesMadeWhileTellingAreSafeAndTakeEffectInOrder) {
  struct Case {
    const char* name;
    // `added` keeps a new handle alive after the callback returns; without it "d" would be gone
    // before the second round.
    std::function<void(Observers&, Log&, Subscription (&)[3], std::vector<Subscription>& added)>
        during_a;
    Log first_round;
    Log second_round;
  } cases[] = {
      {"a drops its own handle",
       [](auto&, auto&, auto& handles, auto&) { handles[0].Reset(); },
       {"a", "b", "c"},
       {"b", "c"}},
      {"a drops a later subscriber's handle",
       [](auto&, auto&, auto& handles, auto&) { handles[2].Reset(); },
       {"a", "b"},
       {"a", "b"}},
      {"a drops every handle",
       [](auto&, auto&, auto& handles, auto&) {
         for (Subscription& handle : handles) handle.Reset();
       },
       {"a"},
       {}},
      {"a adds a subscriber: told from the next time on",
       [](auto& observers, auto& log, auto&, auto& added) {
         added.push_back(Writer(observers, log, "d"));
       },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"a tells everyone again: the inner round is whole",
       [](auto& observers, auto& log, auto& handles, auto&) {
         // Dropping its own handle first keeps "a" out of the inner round. That round tells "b"
         // and "c" between the brackets, then the outer one resumes: "a" writes its name and "b"
         // and "c" are told once more.
         handles[0].Reset();
         log.push_back("(");
         Tell(observers);
         log.push_back(")");
       },
       {"(", "b", "c", ")", "a", "b", "c"},
       {"b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Observers observers;
    Log log;
    Subscription handles[3];
    std::vector<Subscription> added;
    bool first = true;
    // Writes its name last: what it captured must outlive the release of its
    // own handle.
    const std::string name = "a";
    handles[0] = observers.Add([&, name] {
      if (first) {
        // Cleared before the callback runs, so a nested round cannot start the change again and
        // the second round shows only its lasting effect.
        first = false;
        c.during_a(observers, log, handles, added);
      }
      log.push_back(name);
    });
    handles[1] = Writer(observers, log, "b");
    handles[2] = Writer(observers, log, "c");

    Tell(observers);
    EXPECT_EQ(log, c.first_round);
    log.clear();
    Tell(observers);
    EXPECT_EQ(log, c.second_round);
  }
}

TEST(SubscriptionTest, ASubscriberMayOwnAnotherSubscribersHandle) {
  Observers observers;
  Log log;
  auto b = std::make_shared<Subscription>(Writer(observers, log, "b"));
  // The lambda holds a share of b's handle, and a shared pointer keeps it copyable, as
  // std::function requires. After the local share is reset, b's subscription lives only as long as
  // a's callable does.
  Subscription a = observers.Add([&log, b] { log.push_back("a"); });
  b.reset();
  Tell(observers);
  EXPECT_EQ(log, (Log{"b", "a"})) << "a keeps b's handle";

  log.clear();
  // Releasing a's callable destroys the last share of b's handle, so a second removal happens
  // while the first is still under way.
  a.Reset();  // lets go of b's handle as well
  Tell(observers);
  EXPECT_EQ(log, Log{});
}

TEST(SubscriptionTest, TheListMayGoFirstEvenWhileItTells) {
  Log log;
  Subscription outlives;
  {
    Observers observers;
    outlives = Writer(observers, log, "a");
    EXPECT_TRUE(outlives.Active());
  }
  EXPECT_FALSE(outlives.Active());
  // Resetting a handle whose list has gone must do nothing, and above all not reach into the
  // destroyed list.
  outlives.Reset();

  auto observers = std::make_unique<Observers>();
  Subscription a = observers->Add([&] {
    log.push_back("a");
    // Destroys the list in the middle of its own round, so the loop that made this call may not
    // touch the list afterwards. The name is logged first because this callable belongs to the
    // list that goes.
    observers.reset();
  });
  const Subscription b = Writer(*observers, log, "b");
  Tell(*observers);
  EXPECT_EQ(log, Log{"a"}) << "a source that went stops telling";
  EXPECT_FALSE(b.Active());
}

}  // namespace
}  // namespace kestrune

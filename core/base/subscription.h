#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace kestrune {

namespace subscription_detail {

// What a handle reaches back to. The list it belongs to may be gone first:
// the handle holds it weakly and then has nothing to do.
class Registry {
 public:
  virtual void Drop(std::uint64_t id) = 0;

 protected:
  ~Registry() = default;
};

}  // namespace subscription_detail

// Keeps one subscriber registered for as long as it lives. Destroyed, reset
// or assigned over, it takes the subscriber off its list, so a subscriber
// that goes first is never called again; moving it moves the registration.
// The list may go first as well, and a subscriber may drop its own handle,
// or another's, while it is being told.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<subscription_detail::Registry> registry, std::uint64_t id)
      : registry_(std::move(registry)), id_(id) {}
  Subscription(Subscription&& other) noexcept
      : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      registry_ = std::move(other.registry_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Unsubscribes now; nothing happens when already done.
  void Reset() {
    if (id_ == 0) return;
    if (const auto registry = registry_.lock()) registry->Drop(id_);
    registry_.reset();
    id_ = 0;
  }
  // Still registered with a list that still exists.
  bool Active() const { return id_ != 0 && !registry_.expired(); }

 private:
  std::weak_ptr<subscription_detail::Registry> registry_;
  std::uint64_t id_ = 0;
};

// The subscribers of one source, each kept as a `T` (an observer function, a
// listener pointer). Telling them goes to the subscribers registered when it
// begins that are still registered when their turn comes: one dropped
// meanwhile is skipped, one added meanwhile waits for the next time.
template <typename T>
class SubscriberList {
 public:
  SubscriberList() = default;
  SubscriberList(const SubscriberList&) = delete;
  SubscriberList& operator=(const SubscriberList&) = delete;
  // A source that goes while it tells its subscribers stops telling them.
  ~SubscriberList() { shared_->closed = true; }

  Subscription Add(T subscriber) {
    Shared& shared = *shared_;
    shared.Compact();
    const std::uint64_t id = ++shared.last_id;
    shared.entries.push_back(std::make_unique<Entry>(Entry{id, std::move(subscriber)}));
    return Subscription(shared_, id);
  }

  // Calls `tell(subscriber)` for each subscriber, as described above.
  template <typename Tell>
  void ForEach(Tell&& tell) {
    // Held here: a subscriber may destroy the source while it is told.
    const std::shared_ptr<Shared> shared = shared_;
    ++shared->telling;
    const std::size_t count = shared->entries.size();
    for (std::size_t i = 0; i < count && !shared->closed; ++i) {
      // Entries are separate objects: a subscriber added during the call
      // may move the vector, never the entry being called.
      Entry* entry = shared->entries[i].get();
      if (entry->id != 0) tell(entry->subscriber);
    }
    --shared->telling;
    shared->Compact();
  }

 private:
  struct Entry {
    std::uint64_t id;  // 0 once dropped
    T subscriber;
  };

  struct Shared : subscription_detail::Registry {
    void Drop(std::uint64_t id) override {
      for (auto& entry : entries) {
        if (entry->id == id) entry->id = 0;
      }
      Compact();
    }
    // Dropped entries stay while the subscribers are told: one of them may be
    // running right now.
    void Compact() {
      if (telling > 0 || compacting) return;
      compacting = true;
      // Destroyed after the list is whole again: a subscriber may own handles
      // whose release comes back here.
      std::vector<std::unique_ptr<Entry>> dropped;
      for (auto& entry : entries) {
        if (entry->id == 0) dropped.push_back(std::move(entry));
      }
      std::erase(entries, nullptr);
      compacting = false;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    std::uint64_t last_id = 0;
    int telling = 0;
    bool compacting = false;
    bool closed = false;
  };

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace kestrune

#pragma once
// The one notification list of the game: the event bus keeps one per event id and band, game state changes one, the
// data layer one per change notice, widgets one per event. Listeners are identified by owner and key (a handler
// name); each owner is held weakly (ListenerOwner), so a listener is never called once its owner is gone or being
// destroyed.
//
// Calls work on a snapshot: listeners added or removed during a call take effect from the next call, but one whose
// owner dies during a call is skipped at its turn. The list is replaced as a whole under a short lock, so subscribing
// is safe from any thread; calls happen on the main thread.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ListenerOwner.h"

namespace engine {

template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;  // never 0

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  // `owner` is the `this` of the handler: a component, or a class owning its listeners through a ListenerScope.
  template <class O>
  Id Subscribe(const O* owner, std::string key, Fn fn) {
    return Subscribe(ListenerOwner::Of(owner), std::move(key), std::move(fn));
  }
  Id Subscribe(ListenerOwner owner, std::string key, Fn fn) {
    std::lock_guard<std::mutex> guard(lock_);
    auto next = std::make_shared<std::vector<Entry>>();
    next->reserve(entries_->size() + 1);
    *next = *entries_;
    const Id id = ++lastId_;
    next->push_back({std::move(owner), std::move(key), std::move(fn), id});
    entries_ = std::move(next);
    return id;
  }
  // For listeners without an owner of their own: they live as long as the returned scope is kept.
  [[nodiscard(
      "the listener lives as long as the returned scope: keep it, or pass the owning component first")]] ListenerScope
  Subscribe(Fn fn) {
    ListenerScope scope;
    Subscribe(ListenerOwner(scope), std::string(), std::move(fn));
    return scope;
  }

  // Removes the most recent subscription with this owner and key; false when there is none.
  template <class O>
  bool Unsubscribe(const O* owner, std::string_view key) {
    return Unsubscribe(ListenerOwner::Of(owner), key);
  }
  bool Unsubscribe(const ListenerOwner& owner, std::string_view key) {
    return RemoveLast([&](const Entry& e) { return e.owner == owner && e.key == key; });
  }
  bool Unsubscribe(Id id) {
    return RemoveLast([id](const Entry& e) { return e.id == id; });
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    entries_ = std::make_shared<const std::vector<Entry>>();
  }

  // Calls the listeners in subscription order. A listener that fails is not caught: the failure goes up to the
  // caller and the listeners after it are not called (the bus and state-change rule). Returns how many listeners
  // were live when the call began.
  std::size_t Invoke(Args... args) const {
    const auto snapshot = LiveSnapshot();
    for (const Entry& e : *snapshot)
      if (e.owner.alive()) e.fn(args...);
    return snapshot->size();
  }
  // Same order; a listener that fails is reported to `onFailure` with its message and the others still run.
  template <class OnFailure>
  void InvokeGuarded(OnFailure&& onFailure, Args... args) const {
    const auto snapshot = LiveSnapshot();
    for (const Entry& e : *snapshot) {
      if (!e.owner.alive()) continue;
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        onFailure(ex.what());
      } catch (...) {
        onFailure("unknown failure");
      }
    }
  }

  // Listeners whose owners are alive (main thread).
  std::size_t size() const {
    const auto snapshot = Snapshot();
    std::size_t n = 0;
    for (const Entry& e : *snapshot) n += e.owner.alive() ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    ListenerOwner owner;
    std::string key;
    Fn fn;
    Id id;
  };
  using Entries = std::shared_ptr<const std::vector<Entry>>;

  Entries Snapshot() const {
    std::lock_guard<std::mutex> guard(lock_);
    return entries_;
  }
  // The list to call, first dropping the listeners of owners that are gone (checked here, on the main thread, before
  // any listener runs, so nothing of this list is touched once the listeners have had their turn).
  Entries LiveSnapshot() const {
    std::lock_guard<std::mutex> guard(lock_);
    bool allAlive = true;
    for (const Entry& e : *entries_) allAlive = allAlive && e.owner.alive();
    if (!allAlive) {
      auto next = std::make_shared<std::vector<Entry>>();
      for (const Entry& e : *entries_)
        if (e.owner.alive()) next->push_back(e);
      entries_ = std::move(next);
    }
    return entries_;
  }
  template <class Match>
  bool RemoveLast(Match&& match) {
    std::lock_guard<std::mutex> guard(lock_);
    const std::vector<Entry>& list = *entries_;
    for (std::size_t i = list.size(); i-- > 0;) {
      if (!match(list[i])) continue;
      auto next = std::make_shared<std::vector<Entry>>(list);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      entries_ = std::move(next);
      return true;
    }
    return false;
  }

  mutable std::mutex lock_;
  mutable Entries entries_ = std::make_shared<const std::vector<Entry>>();
  Id lastId_ = 0;
};

}  // namespace engine

#pragma once
// A notification list (the data layer's static events: money changes, catalogue changes, data loaded). Listeners are
// identified by owner and key; the list is replaced as a whole under a short lock, so subscribing is safe from any
// thread, and a call works on a snapshot: listeners added or removed during a call take effect from the next one.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

template <class... Args>
class ListenerList {
 public:
  using Fn = std::function<void(Args...)>;

  void Subscribe(const void* owner, std::string key, Fn fn) {
    std::lock_guard<std::mutex> guard(lock_);
    auto next = std::make_shared<std::vector<Entry>>(*entries_);
    next->push_back({owner, std::move(key), std::move(fn)});
    entries_ = std::move(next);
  }
  // Removes the most recent subscription with this owner and key.
  void Unsubscribe(const void* owner, const std::string& key) {
    std::lock_guard<std::mutex> guard(lock_);
    auto next = std::make_shared<std::vector<Entry>>(*entries_);
    for (auto it = next->rbegin(); it != next->rend(); ++it)
      if (it->owner == owner && it->key == key) {
        next->erase(std::next(it).base());
        break;
      }
    entries_ = std::move(next);
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    entries_ = std::make_shared<std::vector<Entry>>();
  }
  void Invoke(Args... args) const {
    std::shared_ptr<const std::vector<Entry>> snapshot;
    {
      std::lock_guard<std::mutex> guard(lock_);
      snapshot = entries_;
    }
    for (const Entry& e : *snapshot) e.fn(args...);
  }
  std::size_t size() const {
    std::lock_guard<std::mutex> guard(lock_);
    return entries_->size();
  }

 private:
  struct Entry {
    const void* owner;
    std::string key;
    Fn fn;
  };
  mutable std::mutex lock_;
  std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

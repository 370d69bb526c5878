#pragma once
// A list of callbacks a widget calls when something happens to it (a click, a new value). Listeners are added at run
// time by the screens that own the widget; a copy of a widget (a spawned template) starts with no listeners, because
// the template's callbacks point at the template's owners. Runs on the main thread, inside the UI's dispatch.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  UIEvent() = default;
  UIEvent(const UIEvent&) {}  // listeners are not part of a template
  UIEvent& operator=(const UIEvent&) { return *this; }

  // Returns an id for RemoveListener; an empty callback is ignored (id 0).
  ListenerId AddListener(Callback callback) {
    if (!callback) return 0;
    listeners_.push_back({++lastId_, std::move(callback)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener present when the call starts, in the order they were added; listeners added or removed
  // meanwhile take effect next time. A listener that throws is logged (naming `who`) and the others still run.
  void Invoke(Args... args) const { InvokeFor("a widget", args...); }
  void InvokeFor(const std::string& who, Args... args) const {
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
      try {
        e.callback(args...);
      } catch (const std::exception& ex) {
        Log::Error("[UI] a listener of " + who + " failed: " + ex.what());
      } catch (...) {
        Log::Error("[UI] a listener of " + who + " failed");
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Callback callback;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace engine

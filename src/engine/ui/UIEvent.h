#pragma once
// A list of callbacks a widget calls when something happens to it (a click, a new value). Listeners are added at run
// time by the screens that own the widget, each with its owner (the `this` of the handler: a component, or a class
// owning its listeners through an engine::ListenerScope), and are never called once that owner is gone or being
// destroyed. A copy of a widget (a spawned template) starts with no listeners, because the template's callbacks
// belong to the template's owners. Runs on the main thread, inside the UI's dispatch.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/scene/ListenerList.h"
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
  template <class O>
  ListenerId AddListener(const O* owner, Callback callback) {
    if (!callback) return 0;
    return listeners_.Subscribe(owner, std::string(), std::move(callback));
  }
  // A listener without an owner of its own lives as long as the returned scope is kept.
  [[nodiscard(
      "the listener lives as long as the returned scope: keep it, or pass the owning component first")]] ListenerScope
  AddListener(Callback callback) {
    if (!callback) return {};
    return listeners_.Subscribe(std::move(callback));
  }
  void RemoveListener(ListenerId id) { listeners_.Unsubscribe(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener present when the call starts, in the order they were added; listeners added or removed
  // meanwhile take effect next time. A listener that throws is logged (naming `who`) and the others still run.
  void Invoke(Args... args) const { InvokeFor("a widget", args...); }
  void InvokeFor(const std::string& who, Args... args) const {
    listeners_.InvokeGuarded([&who](const char* what) { Log::Error("[UI] a listener of " + who + " failed: " + what); },
                             args...);
  }

 private:
  ListenerList<Args...> listeners_;
};

}  // namespace engine

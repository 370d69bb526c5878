#pragma once
// A bus callback with an identity: its owner together with its handler. Removing "the same" callback means building
// one from the same owner and handler again. The owner is held weakly: a callback whose owner (a component, or a
// class owning its listeners through an engine::ListenerScope) is gone or being destroyed is never called.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/EventParam.h"
#include "engine/scene/ListenerOwner.h"

class EventCallback {
 public:
  using Fn = std::function<void(const EventParam&)>;

  EventCallback(engine::ListenerOwner owner, std::string handlerKey, Fn fn)
      : owner_(std::move(owner)), key_(std::move(handlerKey)), fn_(std::move(fn)) {}
  // `owner` is the `this` the function works on: a component, or a class owning its listeners through a ListenerScope.
  template <class O>
  EventCallback(const O* owner, std::string handlerKey, Fn fn)
      : EventCallback(engine::ListenerOwner::Of(owner), std::move(handlerKey), std::move(fn)) {}

  // A member function handler taking the payload.
  template <class C>
  static EventCallback Of(C* owner, void (C::*handler)(const EventParam&)) {
    return EventCallback(engine::ListenerOwner::Of(owner), KeyOf(handler),
                         [owner, handler](const EventParam& p) { (owner->*handler)(p); });
  }
  // A member function handler that ignores the payload.
  template <class C>
  static EventCallback Of(C* owner, void (C::*handler)()) {
    return EventCallback(engine::ListenerOwner::Of(owner), KeyOf(handler),
                         [owner, handler](const EventParam&) { (owner->*handler)(); });
  }

  const engine::ListenerOwner& owner() const { return owner_; }
  const std::string& key() const { return key_; }
  Fn& fn() & { return fn_; }
  Fn&& fn() && { return std::move(fn_); }

 private:
  template <class M>
  static std::string KeyOf(M handler) {
    std::string key(typeid(M).name());
    key.push_back('#');
    char bytes[sizeof(M)];
    std::memcpy(bytes, &handler, sizeof(M));
    key.append(bytes, sizeof(M));
    return key;
  }

  engine::ListenerOwner owner_;
  std::string key_;
  Fn fn_;
};

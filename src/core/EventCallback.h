#pragma once
// A bus or state-change callback with an identity: its owner together with its handler. Removing "the same" callback
// means building one from the same owner and handler again.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/EventParam.h"

class EventCallback {
 public:
  using Fn = std::function<void(const EventParam&)>;

  EventCallback() = default;
  EventCallback(const void* owner, std::string handlerKey, Fn fn)
      : owner_(owner), key_(std::move(handlerKey)), fn_(std::move(fn)) {}

  // A member function handler taking the payload.
  template <class C>
  static EventCallback Of(C* owner, void (C::*handler)(const EventParam&)) {
    return EventCallback(owner, KeyOf(handler), [owner, handler](const EventParam& p) { (owner->*handler)(p); });
  }
  // A member function handler that ignores the payload.
  template <class C>
  static EventCallback Of(C* owner, void (C::*handler)()) {
    return EventCallback(owner, KeyOf(handler), [owner, handler](const EventParam&) { (owner->*handler)(); });
  }

  void operator()(const EventParam& param) const { fn_(param); }
  bool SameAs(const EventCallback& other) const { return owner_ == other.owner_ && key_ == other.key_; }
  const void* owner() const { return owner_; }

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

  const void* owner_ = nullptr;
  std::string key_;
  Fn fn_;
};

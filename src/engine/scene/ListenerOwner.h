#pragma once
// Who a listener belongs to. Every notification list of the game (the event bus, game state changes, the data
// layer's change lists, widget events) holds its listeners' owners weakly through this: once the owner is gone, or a
// component's destruction has been asked for, its listeners are never called again, whatever it forgot to remove.
//
// A component is an owner by itself (its handle). Anything else that registers listeners owns them through a
// ListenerScope: derive from it, keep one as a member, or keep the one that an ownerless registration returns.
#include <atomic>
#include <memory>
#include <type_traits>

#include "engine/scene/Handle.h"

namespace engine {

class Component;

// The life of the listeners registered under it; they die with it. A copy starts a life of its own, so a class that
// derives from it stays copyable without sharing listeners with its copies.
class ListenerScope {
 public:
  ListenerScope() : life_(std::make_shared<std::atomic<bool>>(true)) {}
  ~ListenerScope() { Close(); }
  ListenerScope(const ListenerScope&) : ListenerScope() {}
  ListenerScope& operator=(const ListenerScope&) {
    Close();
    return *this;
  }
  ListenerScope(ListenerScope&& other) noexcept : life_(std::move(other.life_)) {
    other.life_ = std::make_shared<std::atomic<bool>>(true);
  }
  ListenerScope& operator=(ListenerScope&& other) noexcept {
    if (this != &other) {
      Close();
      life_.swap(other.life_);
    }
    return *this;
  }

  // Ends every listener registered so far; the scope can own new ones afterwards.
  void Close() {
    if (life_) life_->store(false);
    life_ = std::make_shared<std::atomic<bool>>(true);
  }

 private:
  friend class ListenerOwner;
  std::shared_ptr<std::atomic<bool>> life_;
};

class ListenerOwner {
  template <class O>
  static constexpr bool kNotAnOwner = false;

 public:
  explicit ListenerOwner(const Component& component);
  explicit ListenerOwner(const ListenerScope& scope) : scope_(scope.life_), identity_(scope.life_.get()) {}

  // The owner behind `this` of a listener's handler: a component, or a class owning its listeners through a
  // ListenerScope (a component that also derives from ListenerScope counts as the component).
  template <class O>
  static ListenerOwner Of(const O* owner) {
    if constexpr (std::is_base_of_v<Component, O>) {
      return ListenerOwner(static_cast<const Component&>(*owner));
    } else if constexpr (std::is_base_of_v<ListenerScope, O>) {
      return ListenerOwner(static_cast<const ListenerScope&>(*owner));
    } else {
      static_assert(kNotAnOwner<O>,
                    "a listener's owner is a component or owns its listeners through an engine::ListenerScope "
                    "(derive from it or pass one); ownerless registrations return a ListenerScope to keep");
      return ListenerOwner(ListenerScope());
    }
  }

  // False once the owner is gone or (a component) its destruction was asked for. Main thread.
  bool alive() const;
  // Same owner: identities stay unique while any listener of the owner is held, so a freed owner's address reused by
  // a new one never matches.
  bool operator==(const ListenerOwner& other) const { return identity_ == other.identity_; }

 private:
  std::shared_ptr<LifeBlock> component_;
  std::shared_ptr<std::atomic<bool>> scope_;
  const void* identity_ = nullptr;
};

}  // namespace engine

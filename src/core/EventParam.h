#pragma once
// The untyped payload of a bus event or a game state change: empty, a scene object, a boxed value (bool, EventID) or a
// message record. Listeners ask for what the id promises; a scene object is held weakly and reads as absent once gone.
#include <any>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

class EventParam {
 public:
  EventParam() = default;
  EventParam(std::nullptr_t) {}
  EventParam(engine::GameObject* object) {
    if (object) value_ = engine::Handle<engine::GameObject>(object);
  }
  EventParam(engine::GameObject& object) : value_(engine::Handle<engine::GameObject>(&object)) {}
  template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, EventParam> &&
                                              !std::is_pointer_v<std::decay_t<T>>>>
  EventParam(T value) : value_(std::move(value)) {}
  // Pointers to records (catalogue entries) are carried as they are.
  template <class T, class = std::enable_if_t<!std::is_same_v<T, engine::GameObject>>>
  EventParam(const T* record) : value_(record) {}

  bool empty() const { return !value_.has_value(); }
  // The scene object carried, or nullptr (none carried, or destroyed since).
  engine::GameObject* gameObject() const {
    auto* h = std::any_cast<engine::Handle<engine::GameObject>>(&value_);
    return h ? h->get() : nullptr;
  }
  template <class T>
  const T* As() const {
    return std::any_cast<T>(&value_);
  }
  template <class T>
  bool Is() const {
    return As<T>() != nullptr;
  }
  const std::any& value() const { return value_; }

 private:
  std::any value_;
};

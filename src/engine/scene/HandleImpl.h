/*
 * Turns a pointer into the shared life block of its target and back, choosing at compile time
 * which pointer of the block to use; a Transform has no block and goes through its GameObject's.
 */
#pragma once
// Out-of-line parts of Handle<T> that need GameObject and Component to be complete.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {

template <class T>
Handle<T>::Handle(T* target) {
  if (!target) return;
  if constexpr (std::is_same_v<T, GameObject>) {
    block_ = target->lifeBlock();
  } else if constexpr (std::is_same_v<T, Transform>) {
    block_ = target->gameObject().lifeBlock();
  } else {
    block_ = static_cast<const Component*>(target)->lifeBlock();
  }
}

template <class T>
T* Handle<T>::get() const {
  if (!block_) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return block_->gameObject;
  } else if constexpr (std::is_same_v<T, Transform>) {
    return block_->gameObject ? &block_->gameObject->transform() : nullptr;
  } else {
    // The cast is unchecked, so the block must belong to a T.
    return static_cast<T*>(block_->component);
  }
}

}  // namespace engine

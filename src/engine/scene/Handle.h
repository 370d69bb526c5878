#pragma once
// Weak handles to scene objects and components. A handle reads as absent (nullptr) once its target is destroyed,
// so components can keep references to other objects without owning them or dangling.
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

class GameObject;
class Component;
class Transform;

// Shared by an object and every handle to it; the object clears it when it is destroyed.
struct LifeBlock {
  GameObject* gameObject = nullptr;
  Component* component = nullptr;
};

// While a template is being cloned, handles copied into the new subtree are redirected from the originals to the
// copies.
class CloneRemap {
 public:
  std::shared_ptr<LifeBlock> Redirect(const std::shared_ptr<LifeBlock>& original) const;
  void Add(const LifeBlock* original, std::shared_ptr<LifeBlock> copy) { map_[original] = std::move(copy); }
  static const CloneRemap* active();

  // RAII: makes this remap the active one for the current thread.
  class Scope {
   public:
    explicit Scope(const CloneRemap& remap);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    const CloneRemap* previous_;
  };

 private:
  std::unordered_map<const LifeBlock*, std::shared_ptr<LifeBlock>> map_;
};

namespace detail {
inline std::shared_ptr<LifeBlock> RemapOnCopy(const std::shared_ptr<LifeBlock>& block) {
  const CloneRemap* remap = CloneRemap::active();
  return (remap && block) ? remap->Redirect(block) : block;
}
}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target);  // defined in HandleImpl.h (needs complete types)
  Handle(T& target) : Handle(&target) {}
  Handle(const Handle& other) : block_(detail::RemapOnCopy(other.block_)) {}
  Handle(Handle&& other) noexcept = default;
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : block_(detail::RemapOnCopy(other.block())) {}
  Handle& operator=(const Handle& other) {
    block_ = detail::RemapOnCopy(other.block_);
    return *this;
  }
  Handle& operator=(Handle&& other) noexcept = default;

  T* get() const;  // nullptr once destroyed
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { block_.reset(); }

  const std::shared_ptr<LifeBlock>& block() const { return block_; }
  // Handles compare by identity of their target, even after it is gone.
  friend bool operator==(const Handle& a, const Handle& b) { return a.block_ == b.block_; }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b && (b != nullptr || !a.block_); }

  static Handle FromBlock(std::shared_ptr<LifeBlock> block) {
    Handle h;
    h.block_ = std::move(block);
    return h;
  }

 private:
  std::shared_ptr<LifeBlock> block_;
};

}  // namespace engine

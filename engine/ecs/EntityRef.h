#pragma once
// An entity as game code holds it: its context and its handle. Copy it freely and keep it
// across frames: once the entity is destroyed it tests false and every operation on it is
// refused, also after its storage has gone to a new entity. A default one is none.
//
// Typed entities derive from it and add accessors by component (see Generate.h).
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ecs/Context.h"

namespace engine::ecs {

// An Add or Replace given the component itself (else it is given the fields).
template <class T, class... A>
concept WholeComponent = sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, T> && ...);

namespace detail {
template <class T, class... A>
decltype(auto) MakeComponent(A&&... args) {
  if constexpr (WholeComponent<T, A...>) {
    return (std::forward<A>(args), ...);
  } else if constexpr (std::is_aggregate_v<T>) {
    return T{std::forward<A>(args)...};
  } else {
    return T(std::forward<A>(args)...);
  }
}
}  // namespace detail

class EntityRef {
 public:
  EntityRef() = default;
  EntityRef(Context* context, Entity handle) : context_(context), handle_(handle) {}

  Context* context() const { return context_; }
  Entity handle() const { return handle_; }
  bool isNone() const { return !context_ || handle_.IsNull(); }
  // Alive: made and not destroyed.
  bool isEnabled() const { return context_ && context_->IsAlive(handle_); }
  explicit operator bool() const { return isEnabled(); }
  int creationIndex() const { return context_ ? context_->CreationIndexOf(handle_) : -1; }

  bool HasComponent(int index) const { return context_ && context_->Has(handle_, index); }
  template <class T>
  T* GetComponent(int index) const {
    return context_ ? context_->Get<T>(handle_, index) : nullptr;
  }
  template <class T>
  T* PooledComponent(int index) const {
    return Ok() ? context_->Pooled<T>(handle_, index) : nullptr;
  }
  // Fields in declaration order, or a whole component.
  template <class T, class... A>
  bool AddComponent(int index, A&&... fields) const {
    return Ok() &&
           context_->Add<T>(handle_, index, detail::MakeComponent<T>(std::forward<A>(fields)...));
  }
  template <class T, class... A>
  bool ReplaceComponent(int index, A&&... fields) const {
    return Ok() && context_->Replace<T>(handle_, index,
                                        detail::MakeComponent<T>(std::forward<A>(fields)...));
  }
  bool RemoveComponent(int index) const { return Ok() && context_->Remove(handle_, index); }
  bool SetFlag(int index, bool on) const { return Ok() && context_->SetFlag(handle_, index, on); }
  bool Destroy() const { return Ok() && context_->DestroyEntity(handle_); }

  friend bool operator==(const EntityRef& a, const EntityRef& b) {
    return a.context_ == b.context_ && a.handle_ == b.handle_;
  }

 private:
  bool Ok() const {
    if (context_) return true;
    Log::Error("ecs: operation on no entity");
    return false;
  }
  Context* context_ = nullptr;
  Entity handle_;
};

}  // namespace engine::ecs

#pragma once
// Weak reference to a scene object. It tests false (and Get() returns null) once the object's
// destruction took effect; IsPendingDestroy() tells a Destroy() that is still to take effect.
//
//   engine::Handle<Enemy> target = go->GetComponent<Enemy>();
//   if (target) target->Hit(3);
//
// Dereferencing an empty handle is a null dereference: test it first.
// Handles inside an object tree that is copied by Instantiate are moved to the copies
// (see Prefabs.h).
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

namespace detail {
class HandleBase;
// While a tree is being copied, every handle made is noted so it can be retargeted.
struct CloneRecorder {
  virtual ~CloneRecorder() = default;
  virtual void Added(HandleBase* h) = 0;
  virtual void Removed(HandleBase* h) = 0;
};
extern thread_local CloneRecorder* tCloneRecorder;

class HandleBase {
 public:
  HandleBase() { Note(); }
  explicit HandleBase(Object* o) : object_(o), anchor_(o ? o->anchor() : nullptr) { Note(); }
  HandleBase(const HandleBase& o) : object_(o.object_), anchor_(o.anchor_) { Note(); }
  HandleBase(HandleBase&& o) noexcept : object_(o.object_), anchor_(std::move(o.anchor_)) {
    o.object_ = nullptr;
    Note();
  }
  HandleBase& operator=(const HandleBase& o) {
    object_ = o.object_;
    anchor_ = o.anchor_;
    return *this;
  }
  HandleBase& operator=(HandleBase&& o) noexcept {
    object_ = o.object_;
    anchor_ = std::move(o.anchor_);
    o.object_ = nullptr;
    return *this;
  }
  ~HandleBase() {
    if (tCloneRecorder) tCloneRecorder->Removed(this);
  }

  Object* GetObject() const { return anchor_ && anchor_->object ? object_ : nullptr; }
  bool IsPendingDestroy() const { return anchor_ && anchor_->object && anchor_->pendingDestroy; }
  // Alive and no Destroy() pending.
  bool IsAliveAndNotPending() const {
    return anchor_ && anchor_->object && !anchor_->pendingDestroy;
  }
  void Retarget(Object* o) {
    object_ = o;
    anchor_ = o ? o->anchor() : nullptr;
  }
  bool SameTarget(const HandleBase& o) const { return anchor_ == o.anchor_; }

 private:
  void Note() {
    if (tCloneRecorder) tCloneRecorder->Added(this);
  }
  Object* object_ = nullptr;
  std::shared_ptr<Anchor> anchor_;
};
}  // namespace detail

template <class T>
class Handle : public detail::HandleBase {
  static_assert(std::is_base_of_v<Object, T>, "Handle<T> needs a scene object type");

 public:
  Handle() = default;
  Handle(std::nullptr_t) {}                // NOLINT
  Handle(T* p) : detail::HandleBase(p) {}  // NOLINT: implicit from a live object
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& o) : detail::HandleBase(o) {}  // NOLINT

  T* Get() const { return static_cast<T*>(GetObject()); }
  operator T*() const { return Get(); }  // NOLINT: tests and passes like a pointer
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool IsAlive() const { return GetObject() != nullptr; }
  void Reset() { Retarget(nullptr); }

  // Handle to the same object as another type, empty if it is not one.
  template <class U>
  Handle<U> As() const {
    return Handle<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
};

// Calls fn(c) for each component of `registry` that is still alive, on an object, active and
// enabled. Works on a snapshot taken through handles, so fn may create or destroy any of them.
template <class T, class Fn>
void ForEachActive(const std::vector<T*>& registry, Fn fn) {
  std::vector<Handle<T>> live;
  live.reserve(registry.size());
  for (T* c : registry) live.emplace_back(c);
  for (auto& h : live) {
    T* c = h.Get();
    if (c && c->gameObject() && c->isActiveAndEnabled()) fn(*c);
  }
}

}  // namespace engine

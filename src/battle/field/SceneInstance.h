#pragma once
// The instance a scene component class keeps in its static: the first one made (kept until it
// is destroyed), the latest one made, or the latest one made, which destroys the older one's
// object (Replace).
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace game {

enum class KeepInstance { First, Latest, Replace };

template <class T, KeepInstance Keep>
class SceneInstance {
 public:
  // Null when there is none, or while it is being destroyed.
  static T* Get() { return Slot().IsAliveAndNotPending() ? Slot().Get() : nullptr; }
  // From the component's Awake.
  static void Made(T* self) {
    if constexpr (Keep == KeepInstance::Replace) {
      if (T* older = Get(); older && older != self) engine::Destroy(older->gameObject());
    }
    if (Keep != KeepInstance::First || !Get()) Slot() = engine::Handle<T>(self);
  }
  // Whether `self` is the stored instance, also while it is being destroyed.
  static bool Is(const T* self) { return Slot().Get() == self; }
  // From the component's OnDestroy.
  static void Destroyed(const T* self) {
    if (Slot().Get() == self) Slot().Reset();
  }

 private:
  static engine::Handle<T>& Slot() {
    static engine::Handle<T> instance;
    return instance;
  }
};

}  // namespace game

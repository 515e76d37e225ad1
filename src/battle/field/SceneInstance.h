#pragma once
// The instance a scene component class keeps in its static: the first one made (kept until it
// is destroyed) or the latest one made.
#include "engine/scene/Handle.h"

namespace game {

enum class KeepInstance { First, Latest };

template <class T, KeepInstance Keep>
class SceneInstance {
 public:
  static T* Get() { return Slot().IsAliveAndNotPending() ? Slot().Get() : nullptr; }
  // From the component's Awake.
  static void Made(T* self) {
    if (Keep == KeepInstance::Latest || !Get()) Slot() = engine::Handle<T>(self);
  }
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

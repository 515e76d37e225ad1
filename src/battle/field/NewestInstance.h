#pragma once
// The current instance of a scene component that a newer one replaces: the newer one destroys
// the older one's object in its Awake (Take) and is the instance until it is destroyed (Forget).
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace game {

template <class T>
class NewestInstance {
 public:
  // Null when there is none, or while it is being destroyed.
  static T* Get() { return Slot().IsAliveAndNotPending() ? Slot().Get() : nullptr; }
  static void Take(T* self) {
    if (T* older = Get(); older && older != self) engine::Destroy(older->gameObject());
    Slot() = engine::Handle<T>(self);
  }
  // Whether `self` is the stored instance, also while it is being destroyed.
  static bool Is(const T* self) { return Slot().Get() == self; }
  static void Forget(const T* self) {
    if (Slot().Get() == self) Slot().Reset();
  }

 private:
  static engine::Handle<T>& Slot() {
    static engine::Handle<T> instance;
    return instance;
  }
};

}  // namespace game

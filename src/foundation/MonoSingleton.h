#pragma once
// Scene-component singleton. GetInstance() returns the stored instance, else the first active
// T in the scene, else a new object "MonoSingleton_" + T's full name carrying a T. A second T
// logs "MonoSingleton is already exist" in its Awake and destroys itself: it gets no OnEnable,
// Start or Update and is gone at the end of the frame; the first stays the instance. Once the
// stored one is destroyed, the next GetInstance() finds or creates another.
//
// A subclass that overrides Awake does its own work first and calls MonoSingleton<T>::Awake()
// last.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "foundation/LogTap.h"
#include "foundation/SceneSearch.h"
#include "foundation/Singleton.h"
#include "foundation/TypeName.h"

namespace game {

template <class T>
class MonoSingleton : public engine::MonoBehaviour {
 public:
  static T* GetInstance() {
    auto& stored = Stored();
    if (!stored.IsAliveAndNotPending()) {
      stored = engine::Handle<T>(FindFirstActiveComponent<T>());
    }
    if (!stored.IsAliveAndNotPending()) {
      engine::GameObject* go = engine::GameObject::Create("MonoSingleton_" + FullTypeNameOf<T>());
      T* created = go->AddComponent<T>();
      stored = engine::Handle<T>(created);
    }
    return stored.Get();
  }
  static T* Instance() { return GetInstance(); }

  // The stored instance without finding or creating one (null when none).
  static T* Peek() { return Stored().IsAliveAndNotPending() ? Stored().Get() : nullptr; }
  // Forgets the stored instance (tests; the objects stay in the scene).
  static void ResetForTests() { Stored().Reset(); }

 protected:
  MonoSingleton() = default;

  void Awake() override {
    auto& stored = Stored();
    T* self = static_cast<T*>(this);
    if (!stored.IsAliveAndNotPending()) {
      stored = engine::Handle<T>(self);
    } else if (stored.Get() != self) {
      WriteLog(LogKind::Error, "MonoSingleton is already exist");
      engine::Destroy(this);
    }
  }

 private:
  static engine::Handle<T>& Stored() {
    static engine::Handle<T> instance;
    static const bool registered = [] {
      SingletonRegistry::Register([] { ResetForTests(); });
      return true;
    }();
    (void)registered;
    return instance;
  }
};

}  // namespace game

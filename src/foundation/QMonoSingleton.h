#pragma once
// Scene-component singleton kept across scene loads. Instance returns the stored instance,
// else the first active T in the scene, else a temporary object "Temp Instance of " + T's full
// name (with a warning; isTemporaryInstance() then tells so). Init() runs once per run for the
// first instance. A second T destroys itself with an error. When the application quits the
// instance is forgotten (Init does not run again for a later one).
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
class QMonoSingleton : public engine::MonoBehaviour {
 public:
  static T* Instance() {
    auto& stored = m_Instance();
    if (!stored.IsAliveAndNotPending()) {
      stored = engine::Handle<T>(FindFirstActiveComponent<T>());
      if (!stored.IsAliveAndNotPending()) {
        WriteLog(LogKind::Warning,
                 "No instance of " + FullTypeNameOf<T>() + ", a temporary one is created.");
        isTemporary() = true;
        engine::GameObject* go =
            engine::GameObject::Create("Temp Instance of " + FullTypeNameOf<T>());
        T* created = go->AddComponent<T>();
        if (!stored.IsAliveAndNotPending()) stored = engine::Handle<T>(created);
        if (!stored.IsAliveAndNotPending()) {
          WriteLog(LogKind::Error, "Problem during the creation of " + FullTypeNameOf<T>());
        }
      }
      if (stored.IsAliveAndNotPending() && !isInitialized()) {
        isInitialized() = true;
        stored->Init();
      }
    }
    return stored.Get();
  }

  static bool isTemporaryInstance() { return isTemporary(); }

  // The instance is forgotten when the application quits.
  void OnApplicationQuit() override { m_Instance().Reset(); }

  // Run once, for the first instance of the run.
  virtual void Init() {}

  // Back to the state at the start of a run (tests).
  static void ResetForTests() {
    m_Instance().Reset();
    isTemporary() = false;
    isInitialized() = false;
  }

 protected:
  QMonoSingleton() = default;

  void Awake() override {
    auto& stored = m_Instance();
    T* self = static_cast<T*>(this);
    if (!stored.IsAliveAndNotPending()) {
      stored = engine::Handle<T>(self);
    } else if (stored.Get() != self) {
      WriteLog(LogKind::Error, "Another instance of " + FullTypeNameOf<T>() +
                                   " is already exist! Destroying self...");
      engine::Destroy(this);
      return;
    }
    if (!isInitialized()) {
      engine::DontDestroyOnLoad(gameObject());
      isInitialized() = true;
      stored->Init();
    }
  }

 private:
  static engine::Handle<T>& m_Instance() {
    static engine::Handle<T> instance;
    static const bool registered = [] {
      SingletonRegistry::Register([] { ResetForTests(); });
      return true;
    }();
    (void)registered;
    return instance;
  }
  static bool& isTemporary() {
    static bool value = false;
    return value;
  }
  static bool& isInitialized() {
    static bool value = false;
    return value;
  }
};

}  // namespace game

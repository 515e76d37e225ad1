#pragma once
// Base of game behaviours: lifecycle (Component.h), waiting routines (Routine.h), delayed and
// repeating invokes, input and animation callbacks, and the engine's object functions.
//
// Invoke(name, delay, fn) calls fn once after `delay` scaled seconds; InvokeRepeating calls it
// after `delay` and then every `rate` seconds. Both stall while the time scale is 0, go on while
// the object is inactive, and end when the behaviour is destroyed or CancelInvoke is called.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/script/Routine.h"

namespace engine {

class MonoBehaviour : public Behaviour {
 public:
  ~MonoBehaviour() override;

  // Runs the routine at once up to its first wait. Refused (error, empty result) when the
  // object is not active in the hierarchy or the behaviour is being destroyed.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();
  bool IsRunning(Coroutine routine) const;

  void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
  // rate <= 0 is refused with an error.
  void InvokeRepeating(std::string name, float delaySeconds, float rateSeconds,
                       std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Input (called by the input module on objects with colliders).
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  // An animation event of the object's animator.
  virtual void OnAnimationEvent(const std::string& name) { (void)name; }
  // Application events, sent to every active behaviour.
  virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}

  // The engine's object functions, reachable unqualified inside behaviours.
  static void Destroy(Object* obj, float delaySeconds = 0.f) { engine::Destroy(obj, delaySeconds); }
  static void DestroyImmediate(Object* obj) { engine::DestroyImmediate(obj); }
  static void DontDestroyOnLoad(Object* obj) { engine::DontDestroyOnLoad(obj); }
  static Handle<GameObject> Instantiate(std::string_view assetName, Transform* parent = nullptr,
                                        bool worldPositionStays = false) {
    return engine::Instantiate(assetName, parent, worldPositionStays);
  }
  static Handle<GameObject> Instantiate(const GameObject* original, Transform* parent = nullptr,
                                        bool worldPositionStays = false) {
    return engine::Instantiate(original, parent, worldPositionStays);
  }
  template <class T>
  requires std::is_base_of_v<Component, T>
  static T* Instantiate(const T* component, Transform* parent = nullptr,
                        bool worldPositionStays = false) {
    return engine::Instantiate(component, parent, worldPositionStays);
  }

 protected:
  MonoBehaviour() = default;
  MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
  void OnLifecycleDisabled() override;
};

}  // namespace engine

#pragma once
// Component: a part of a GameObject. Behaviour adds the enabled flag and the lifecycle:
//   Awake      once, when added to (or instantiated in) an object active in the hierarchy,
//              else on the object's first activation; also for disabled behaviours
//   OnEnable   after Awake when enabled, and on every re-activation / re-enable
//   Start      once, before the behaviour's first Update (a behaviour added during a frame's
//              Update gets Start in the next frame)
//   FixedUpdate          every physics step (Time.h) while active, enabled and started
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable  on deactivation / disable, and before OnDestroy
//   OnDestroy  once, when the destruction takes effect (only if Awake ran)
// A behaviour whose destruction is due at the end of the frame (a Destroy() without delay, or
// one whose delay has run out; its object's counts too) gets no more OnEnable, Start, Update or
// LateUpdate: a copy that destroys itself in Awake stays inert until it is gone.
// Callbacks that throw are caught by the engine and reported as LogType::Exception.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const override;
  void SetName(std::string name) override;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Copy of this component for Instantiate of a live object; null means "not copyable" (the
  // copy then lacks it and an error is logged). Derive from Cloneable<Self, Base> to get one
  // made with the copy constructor.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  // The transform's parent (or an ancestor's) changed.
  virtual void OnTransformParentChanged() {}

 protected:
  Component() = default;
  // Copies nothing of the owner: the copy is attached to its new object by the engine.
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  friend class detail::World;
  GameObject* gameObject_ = nullptr;
};

// Implements Clone() with Self's copy constructor.
template <class Self, class Base>
class Cloneable : public Base {
 public:
  using Base::Base;
  // The class whose copy Clone() makes (a subclass that does not derive from Cloneable again
  // would be copied as its base).
  using CloneSelf = Self;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Behaviour() = default;
  // A copy keeps `enabled` and starts its lifecycle afresh.
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  // Called when the behaviour stops being active and enabled (before OnDisable), and when it is
  // destroyed. MonoBehaviour stops its routines here.
  virtual void OnLifecycleDisabled() {}

 private:
  friend class GameObject;
  friend class detail::World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyNotified_ = false;
};

}  // namespace engine

#pragma once
// GameObject: a named node of a scene with a Transform and components.
//   GameObject* go = GameObject::Create("Truck", parent);
//   auto* mover = go->AddComponent<Mover>(speed);
// The scene owns it; keep a Handle<GameObject> across frames. Destroy() (Scene.h)
// takes effect at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new active object in the active scene (as a root) or under `parent`, keeping its local
  // pose at the identity under that parent.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);

  Transform* transform() const { return transform_; }
  Scene scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // 0..31; anything else is refused with an error (false).
  int layer() const { return layer_; }
  bool SetLayer(int layer);

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  std::vector<Component*> GetAllComponents() const;

  // Without '/': the first object of that name in the loaded scenes (roots first, then
  // depth-first). With '/': a path from a root ("GameMain/HeroModel/Camera"); a leading '/'
  // is allowed. Only active objects unless includeInactive. Null when missing.
  static GameObject* Find(std::string_view nameOrPath, bool includeInactive = false);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Calls `fn(T&)` on every component of type T in this object and its descendants.
  template <class T, class Fn>
  void ForEachInChildren(Fn&& fn, bool includeInactive = false) const;

 private:
  friend class detail::World;
  friend class Transform;
  friend class SceneManager;
  explicit GameObject(std::string name);
  Component* Attach(std::unique_ptr<Component> c);
  Transform* SwapTransform(std::unique_ptr<Transform> t);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  int sceneHandle_ = 0;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component");
  if constexpr (std::is_base_of_v<Transform, T>) {
    return static_cast<T*>(SwapTransform(std::make_unique<T>(std::forward<Args>(args)...)));
  } else {
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T, class Fn>
void GameObject::ForEachInChildren(Fn&& fn, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
  for (Transform* child : transform_->children()) {
    GameObject* g = child->gameObject();
    if (includeInactive || g->activeSelf()) g->ForEachInChildren<T>(fn, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children()) {
    GameObject* g = child->gameObject();
    if (!includeInactive && !g->activeSelf()) continue;
    if (auto* t = g->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  ForEachInChildren<T>([&](T& t) { out.push_back(&t); }, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (auto* c = g->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine

#pragma once
// Object templates by asset name, and Instantiate.
//
//   Prefabs::Register("Hero_01", [](GameObject& root) {
//     root.AddComponent<HeroView>();
//     GameObject::Create("Weapon", root.transform());
//   });
//   Handle<GameObject> hero = Instantiate("hero_01", boardTransform);   // "Hero_01(Clone)"
//
// Names are looked up case-insensitively. An unknown name logs an error and gives an empty
// handle. The factory builds the tree with Awake/OnEnable held back; they run, parents first,
// once the whole copy is built and placed (if it is active in the hierarchy).
//
// Copying a live object (Instantiate(original, ...)) copies its tree: names, tags, layers,
// active flags, local poses, and every component through Component::Clone() (derive from
// Cloneable<Self, Base> to get the copy constructor used). Handle<> members that point into
// the copied tree are retargeted to the corresponding copies; handles to objects outside it
// are kept. A component without Clone() (or one that Clone() would copy only as its base class)
// is left out with an error; classes that templates name by class name are copyable by
// construction (ComponentRegistry.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

using PrefabFactory = std::function<void(GameObject& root)>;

// A registered template. The root made by its factory is named like the template.
class Prefab {
 public:
  Prefab(std::string name, PrefabFactory factory)
      : name_(std::move(name)), factory_(std::move(factory)) {}
  const std::string& name() const { return name_; }
  const PrefabFactory& factory() const { return factory_; }

 private:
  std::string name_;
  PrefabFactory factory_;
};

class Prefabs {
 public:
  // False (with an error) for an empty name or an empty factory. Registering a name again
  // replaces the template (with a warning).
  static bool Register(const std::string& assetName, PrefabFactory factory);
  static bool Contains(std::string_view assetName);
  // Null when unknown (no log: use it to probe).
  static std::shared_ptr<const Prefab> Get(std::string_view assetName);
  static bool Unregister(std::string_view assetName);
  static std::vector<std::string> Names();
  static void Clear();

  // Where Instantiate(name) looks when no template of that name is registered: the engine's
  // asset catalogue (CatalogueTemplates.h). Null when it has none either. Kept across Clear().
  using Source = std::function<std::shared_ptr<const Prefab>(std::string_view assetName)>;
  static void SetSource(Source source);
  // A registered template, else the source's.
  static std::shared_ptr<const Prefab> Find(std::string_view assetName);
};

// By asset name (a registered template, else the catalogue's); empty handle (error logged) when
// unknown. worldPositionStays = false keeps the
// template's local pose under `parent`.
Handle<GameObject> Instantiate(std::string_view assetName, Transform* parent = nullptr,
                               bool worldPositionStays = false);
Handle<GameObject> Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                               bool worldPositionStays = false);
Handle<GameObject> Instantiate(std::string_view assetName, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr);
// A copy of a live object, named "<name>(Clone)". Null original: empty handle and an error.
Handle<GameObject> Instantiate(const GameObject* original, Transform* parent = nullptr,
                               bool worldPositionStays = false);
Handle<GameObject> Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* component,
                                                        Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
  if (!component) return static_cast<T*>(nullptr);
  GameObject* copy = Instantiate(component->gameObject(), parent, worldPositionStays);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine

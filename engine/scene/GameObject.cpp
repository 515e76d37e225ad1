/*
 * Creates game objects, reads their state through the transform tree and searches the scenes by
 * name, path or tag. Creation under the World, activation and attaching components are handed on
 * to it, so the work here is mostly walking: up through parents for the scene and active state,
 * down through children for searches. The searches share ForEachRoot, which fixes the order of
 * scenes; name and path searches stop at the first match, while the tag search collects the
 * matches from every root.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
  // Components go first, the transform (index 0) last.
  while (components_.size() > 1) components_.pop_back();
  // With [transform, A, B] the loop destroys B, then A, and this line the transform. On an empty
  // list both do nothing.
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  GameObject* go = detail::World::Get().NewObject(std::move(name));
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

// Asks the root because SceneManager::MoveGameObjectToScene updates the handle on the root alone,
// so a descendant's own sceneHandle_ can be out of date.
Scene GameObject::scene() const {
  const Transform* r = transform_->root();
  return Scene(r->gameObject()->sceneHandle_);
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) { detail::World::Get().SetActive(this, active); }

bool GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is outside 0..31 on '" + name() + "'");
    return false;
  }
  layer_ = layer;
  return true;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  return detail::World::Get().Attach(this, std::move(c));
}

Transform* GameObject::SwapTransform(std::unique_ptr<Transform> t) {
  return detail::World::Get().SwapTransform(this, std::move(t));
}

std::vector<Component*> GameObject::GetAllComponents() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_) out.push_back(c.get());
  return out;
}

namespace {
GameObject* FindByName(Transform* t, std::string_view name, bool includeInactive) {
  GameObject* g = t->gameObject();
  // The walk starts at a root, so the object's own flag is enough: an inactive object cuts off its
  // whole subtree.
  if (!includeInactive && !g->activeSelf()) return nullptr;
  if (g->name() == name) return g;
  for (Transform* c : t->children())
    if (GameObject* f = FindByName(c, name, includeInactive)) return f;
  return nullptr;
}

// Stops as soon as fn returns true.
template <class Fn>
void ForEachRoot(Fn&& fn) {
  auto& w = detail::World::Get();
  // Active scene first, then the others in load order.
  std::vector<detail::SceneData*> order;
  if (auto* a = w.FindScene(w.activeScene())) order.push_back(a);
  for (auto& s : w.scenes())
    if (s.handle != w.activeScene()) order.push_back(&s);
  for (auto* s : order) {
    // A copy, so a change to the root list made by fn does not break this loop.
    std::vector<Transform*> roots = s->roots;
    for (Transform* r : roots)
      if (fn(r)) return;
  }
}
}  // namespace

GameObject* GameObject::Find(std::string_view path, bool includeInactive) {
  if (path.empty()) return nullptr;
  GameObject* found = nullptr;
  if (path.find('/') == std::string_view::npos) {
    ForEachRoot([&](Transform* r) { return (found = FindByName(r, path, includeInactive)); });
    return found;
  }
  if (path.front() == '/') path.remove_prefix(1);
  // "/A/B/C" gives first "A" and rest "B/C"; "/A" leaves rest empty, which selects the root
  // itself.
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  // Roots may share a name: if one has no match, or an inactive one that is not wanted, the next
  // is tried.
  ForEachRoot([&](Transform* r) {
    if (r->gameObject()->name() != first) return false;
    Transform* t = rest.empty() ? r : r->Find(rest);
    if (t && (includeInactive || t->gameObject()->activeInHierarchy())) found = t->gameObject();
    return found != nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    GameObject* g = t->gameObject();
    if (!g->activeSelf()) return;
    if (g->CompareTag(tag)) out.push_back(g);
    for (Transform* c : t->children()) walk(c);
  };
  ForEachRoot([&](Transform* r) {
    walk(r);
    return false;
  });
  return out;
}

}  // namespace engine

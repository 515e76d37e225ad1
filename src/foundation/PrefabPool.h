#pragma once
// Pool of scene objects made from one template. Spawn reuses the idle object taken back last
// (or makes a new one), activates it and puts it under SpawnRoot; Recycle deactivates it and
// puts it under PoolRoot. An object that this pool did not hand out is destroyed instead, and
// one that is already idle in the pool is refused and left as it is. Objects destroyed
// elsewhere drop out of both counts.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "foundation/LogTap.h"
#include "foundation/TypeName.h"

namespace game {

template <class T>
class PrefabPool {
 public:
  engine::Handle<engine::Transform> SpawnRoot;
  engine::Handle<engine::Transform> PoolRoot;
  // The template: a live (usually inactive) object, or else a loaded template, or else a
  // registered template by name.
  engine::Handle<engine::GameObject> Prefab;
  std::shared_ptr<const engine::Prefab> Template;
  std::string PrefabName;

  PrefabPool() = default;
  virtual ~PrefabPool() = default;

  // Null when the template is missing or has no T.
  T* Spawn() {
    T* obj = nullptr;
    while (!_inPoolObjs.empty() && !obj) {
      engine::Handle<T> h = _inPoolObjs.back();
      _inPoolObjs.pop_back();
      if (h.IsAliveAndNotPending()) obj = h.Get();
    }
    if (!obj) obj = Make();
    if (!obj) return nullptr;
    std::erase_if(_outPoolObjs, [](const auto& entry) { return !entry.second.IsAlive(); });
    _outPoolObjs[obj->GetInstanceID()] = engine::Handle<T>(obj);
    engine::GameObject* go = obj->gameObject();
    go->SetActive(true);
    engine::Transform* t = go->transform();
    t->SetParent(SpawnRoot.Get(), true);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetRotation(engine::Quaternion::identity());
    return obj;
  }

  // True when the pool took the object back.
  bool Recycle(T* obj) {
    if (!obj) return false;
    auto it = _outPoolObjs.find(obj->GetInstanceID());
    if (it == _outPoolObjs.end()) {
      if (IsIdle(obj)) return false;  // already taken back: keep it
      engine::Destroy(obj->gameObject());
      return false;
    }
    _outPoolObjs.erase(it);
    engine::GameObject* go = obj->gameObject();
    go->SetActive(false);
    go->transform()->SetParent(PoolRoot.Get(), true);
    _inPoolObjs.push_back(engine::Handle<T>(obj));
    return true;
  }

  size_t IdleCount() const {
    size_t n = 0;
    for (const auto& h : _inPoolObjs) n += h.IsAliveAndNotPending() ? 1 : 0;
    return n;
  }
  // Handed out, not taken back and not destroyed (nor waiting to be).
  size_t OutCount() const {
    size_t n = 0;
    for (const auto& [id, h] : _outPoolObjs) n += h.IsAliveAndNotPending() ? 1 : 0;
    return n;
  }
  bool IsIdle(const T* obj) const {
    for (const auto& h : _inPoolObjs)
      if (h.Get() == obj) return true;
    return false;
  }
  bool IsOut(const T* obj) const {
    if (!obj) return false;
    auto it = _outPoolObjs.find(obj->GetInstanceID());
    return it != _outPoolObjs.end() && it->second.IsAliveAndNotPending();
  }

 protected:
  // Idle objects; the last one taken back is handed out first.
  std::vector<engine::Handle<T>> _inPoolObjs;
  // Objects handed out and not yet taken back, by instance id; dead entries are dropped at the
  // next Spawn.
  std::unordered_map<std::int64_t, engine::Handle<T>> _outPoolObjs;

 private:
  T* Make() {
    engine::Handle<engine::GameObject> made;
    if (Prefab) {
      made = engine::Instantiate(Prefab.Get(), engine::Vector3::zero(),
                                 engine::Quaternion::identity());
    } else if (Template) {
      made = engine::Instantiate(*Template);
      if (made)
        made->transform()->SetPositionAndRotation(engine::Vector3::zero(),
                                                  engine::Quaternion::identity());
    } else if (!PrefabName.empty()) {
      made =
          engine::Instantiate(PrefabName, engine::Vector3::zero(), engine::Quaternion::identity());
    } else {
      WriteLog(LogKind::Error, "[PrefabPool] no template set for " + ShortTypeNameOf<T>());
      return nullptr;
    }
    if (!made) return nullptr;
    T* obj = made->GetComponent<T>();
    if (!obj) {
      WriteLog(LogKind::Error,
               "[PrefabPool] template " + made->name() + " has no " + ShortTypeNameOf<T>());
      engine::Destroy(made.Get());
    }
    return obj;
  }
};

}  // namespace game

/*
 * Keeps a registry of object templates and builds new object trees, either by running a template's
 * factory or by copying a live tree. Both ways work inside a DeferScope, so the copy is named and
 * placed before the deferral ends. Lookup by name tries the registry first and then the optional
 * source. Copying runs in two passes in CloneTree: the first duplicates objects and components
 * while a recorder notes the handles being made, the second points those handles at the copies.
 */
#include "engine/scene/Prefabs.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Built on the first call, so it is ready even for a Register() made during static initialization.
std::map<std::string, std::shared_ptr<const Prefab>>& Registry() {
  static std::map<std::string, std::shared_ptr<const Prefab>> r;
  return r;
}

Prefabs::Source& TheSource() {
  static Prefabs::Source source;
  return source;
}

// Ties EndDefer() to the end of the block, so the calls stay paired when an exception leaves it.
struct DeferScope {
  DeferScope() { detail::World::Get().BeginDefer(); }
  ~DeferScope() { detail::World::Get().EndDefer(); }
};

void Place(GameObject* go, Transform* parent, bool worldPositionStays) {
  if (parent) go->transform()->SetParent(parent, worldPositionStays);
}
}  // namespace

// The key is lowercased but the template keeps its spelling: "Hero_01" is stored under "hero_01"
// and its copies are named "Hero_01(Clone)".
bool Prefabs::Register(const std::string& assetName, PrefabFactory factory) {
  if (assetName.empty() || !factory) {
    Log::Error("A template needs a name and a factory ('" + assetName + "')");
    return false;
  }
  auto key = Lower(assetName);
  auto& r = Registry();
  if (r.count(key)) Log::Warning("Template '" + assetName + "' registered again: replaced");
  r[key] = std::make_shared<const Prefab>(assetName, std::move(factory));
  return true;
}

bool Prefabs::Contains(std::string_view assetName) {
  return Registry().count(Lower(assetName)) != 0;
}

std::shared_ptr<const Prefab> Prefabs::Get(std::string_view assetName) {
  auto it = Registry().find(Lower(assetName));
  return it == Registry().end() ? nullptr : it->second;
}

bool Prefabs::Unregister(std::string_view assetName) {
  return Registry().erase(Lower(assetName)) != 0;
}

// Ordered by lowercase key, since the registry is a sorted map, but spelled as registered.
std::vector<std::string> Prefabs::Names() {
  std::vector<std::string> out;
  for (auto& [k, p] : Registry()) out.push_back(p->name());
  return out;
}

void Prefabs::Clear() { Registry().clear(); }

void Prefabs::SetSource(Source source) { TheSource() = std::move(source); }

std::shared_ptr<const Prefab> Prefabs::Find(std::string_view assetName) {
  if (auto p = Get(assetName)) return p;
  return TheSource() ? TheSource()(assetName) : nullptr;
}

// The root is held through a handle because the factory may destroy it. In that case renaming and
// placing are skipped and the returned handle is empty, as it is after an exception.
Handle<GameObject> Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
  Handle<GameObject> root;
  bool failed = false;
  {
    DeferScope defer;
    root = detail::World::Get().NewObject(prefab.name());
    try {
      prefab.factory()(*root);
    } catch (const std::exception& e) {
      Log::Exception("Template '" + prefab.name() + "' failed to build: " + e.what());
      failed = true;
    } catch (...) {
      Log::Exception("Template '" + prefab.name() + "' failed to build");
      failed = true;
    }
    if (root && !failed) {
      root->SetName(prefab.name() + "(Clone)");
      Place(root.Get(), parent, worldPositionStays);
    }
    if (failed && root) {
      // Drop the half-built copy without running its callbacks.
      detail::World::Get().DestroyNow(root.Get());
    }
  }
  if (failed) return {};
  return root;
}

Handle<GameObject> Instantiate(std::string_view assetName, Transform* parent,
                               bool worldPositionStays) {
  // This shared pointer keeps the template alive while its factory runs, even if the factory
  // unregisters or replaces it.
  auto prefab = Prefabs::Find(assetName);
  if (!prefab) {
    Log::Error("No template named '" + std::string(assetName) + "'");
    return {};
  }
  return Instantiate(*prefab, parent, worldPositionStays);
}

Handle<GameObject> Instantiate(std::string_view assetName, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  // The inner call has closed its own DeferScope before the world pose is written below. The pose
  // replaces position and rotation, not scale.
  Handle<GameObject> go = Instantiate(assetName, parent, false);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

namespace detail {
namespace {
// The demangled name is allocated with malloc, hence the free, which accepts null. If demangling
// fails, the raw type name is used.
std::string TypeNameOf(const Component& c) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(c).name();
  std::free(name);
  return out;
}

// Notes the handles a component's copy constructor makes, to retarget them afterwards.
struct Recorder : CloneRecorder {
  std::unordered_set<HandleBase*> live;
  void Added(HandleBase* h) override { live.insert(h); }
  void Removed(HandleBase* h) override { live.erase(h); }
};
}  // namespace

// Retargeting waits until the whole tree is copied, because a handle may point to an object that
// is copied later than the component holding it. The map leads from each original object,
// transform and copied component to its counterpart.
GameObject* World::CloneTree(const GameObject* original) {
  std::unordered_map<const Object*, Object*> map;
  Recorder rec;
  std::function<GameObject*(const GameObject*, Transform*)> copy =
      [&](const GameObject* src, Transform* parent) -> GameObject* {
    GameObject* dst = NewObject(src->name());
    if (parent) {
      dst->transform()->SetParent(parent, false);
    }
    dst->tag_ = src->tag_;
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    map[src] = dst;
    // Transform: same type as the original's, same local pose.
    {
      tCloneRecorder = &rec;
      std::unique_ptr<Component> t = src->transform()->Clone();
      tCloneRecorder = nullptr;
      auto* asT = dynamic_cast<Transform*>(t.get());
      if (asT && typeid(*asT) != typeid(Transform)) {
        Vector3 lp = asT->localPosition_, ls = asT->localScale_;
        Quaternion lr = asT->localRotation_;
        // Ownership moves from the Component pointer to a Transform pointer; without the release
        // both would delete the object.
        t.release();
        Transform* swapped = SwapTransform(dst, std::unique_ptr<Transform>(asT));
        swapped->localPosition_ = lp;
        swapped->localRotation_ = lr;
        swapped->localScale_ = ls;
        swapped->MarkWorldDirty();
      } else if (asT) {
        // A plain Transform needs no swap: the new object already has one, so just the pose is
        // taken over.
        dst->transform()->localPosition_ = asT->localPosition_;
        dst->transform()->localRotation_ = asT->localRotation_;
        dst->transform()->localScale_ = asT->localScale_;
        dst->transform()->MarkWorldDirty();
      }
    }
    // Recorded after a possible swap, so handles follow to the transform that the copy ends up
    // with.
    map[src->transform()] = dst->transform();
    for (size_t i = 1; i < src->components_.size(); ++i) {
      const Component* c = src->components_[i].get();
      // Recording covers just the cloning and the dropping of a sliced copy, so handles made by
      // NewObject() or Attach() are not noted.
      tCloneRecorder = &rec;
      std::unique_ptr<Component> cc;
      try {
        cc = c->Clone();
      } catch (...) {
        // A throwing copy constructor counts as not copyable: the component is left out and the
        // rest of the tree is still copied.
        cc.reset();
      }
      // A subclass of a copyable class that is not Cloneable itself: its copy would be a base
      // object. Dropped while the recorder still hears its handles go.
      bool sliced = cc && typeid(*cc) != typeid(*c);
      if (sliced) cc.reset();
      tCloneRecorder = nullptr;
      if (sliced) {
        Log::Error("A component of '" + src->name() + "' (" + TypeNameOf(*c) +
                   ") is copied only as its base class; it was left out");
        continue;
      }
      if (!cc) {
        Log::Error("A component of '" + src->name() + "' (" + TypeNameOf(*c) +
                   ") cannot be copied and was left out");
        continue;
      }
      map[c] = Attach(dst, std::move(cc));
    }
    std::vector<Transform*> kids = src->transform()->children();
    for (Transform* k : kids) copy(k->gameObject(), dst->transform());
    return dst;
  };
  GameObject* root = copy(original, nullptr);
  for (HandleBase* h : rec.live) {
    // A handle to something outside the tree has no entry and stays as it is. An empty handle
    // yields null, which is not in the map either.
    auto it = map.find(h->GetObject());
    if (it != map.end()) h->Retarget(it->second);
  }
  return root;
}
}  // namespace detail

Handle<GameObject> Instantiate(const GameObject* original, Transform* parent,
                               bool worldPositionStays) {
  if (!original || !original->anchor()->object) {
    Log::Error("Instantiate of a missing object");
    return {};
  }
  Handle<GameObject> root;
  {
    DeferScope defer;
    root = detail::World::Get().CloneTree(original);
    // Only the root gets the suffix; descendants keep the names CloneTree gave them.
    root->SetName(original->name() + "(Clone)");
    if (parent) {
      Place(root.Get(), parent, worldPositionStays);
    } else {
      // A root copy takes the original's world pose.
      root->transform()->SetPositionAndRotation(original->transform()->position(),
                                                original->transform()->rotation());
      // With no parent above the copy, its local scale is its world scale, so the original's
      // lossyScale goes in directly.
      root->transform()->SetLocalScale(original->transform()->lossyScale());
    }
  }
  return root;
}

Handle<GameObject> Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  Handle<GameObject> go = Instantiate(original, parent, false);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

}  // namespace engine

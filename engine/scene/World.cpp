/*
 * Holds the loaded scenes and owns the game objects, and decides when behaviours get their
 * lifecycle callbacks. NewObject and Attach put objects and components in place; Activate and
 * Deactivate turn changes of active state into Awake, OnEnable and OnDisable, with flags on the
 * behaviour preventing repeats. The frame passes walk one shared behaviours_ list, while destroys
 * and in-frame scene loads are queued and carried out by EndOfFramePass. Callbacks may create,
 * destroy or reparent objects, so loops that call them work on handles and test these again before
 * use.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

World& World::Get() {
  // Never destroyed: objects still alive at exit must not call into torn-down state.
  static World* w = new World();
  return *w;
}

World::World() { Reset(); }

// Logs what a callback throws and returns normally, so one failing behaviour does not stop the
// pass or leave a destroy half done.
void World::Guard(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(std::string(what) + ": " + e.what());
  } catch (...) {
    Log::Exception(std::string(what) + ": unknown exception");
  }
}

// ---- scenes ----

SceneData* World::FindScene(int handle) {
  // The result points into scenes_, so look it up again by handle after anything that may add or
  // remove a scene.
  for (auto& s : scenes_)
    if (s.handle == handle) return &s;
  return nullptr;
}

SceneData* World::FindSceneByName(std::string_view name) {
  for (auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

SceneData& World::CreateScene(const std::string& name) {
  if (SceneData* s = FindSceneByName(name)) return *s;
  // Reset does not restart the counter, so a handle from before a Reset does not match a scene
  // made after it.
  scenes_.push_back(SceneData{nextScene_++, name, {}});
  return scenes_.back();
}

SceneData& World::ActiveScene() {
  // Also repairs a stale activeScene_: when its scene is gone, "Main" is found or made and becomes
  // active.
  if (SceneData* s = FindScene(activeScene_)) return *s;
  SceneData& s = CreateScene("Main");
  activeScene_ = s.handle;
  return s;
}

SceneData& World::KeepScene() {
  if (SceneData* s = FindScene(keepScene_)) return *s;
  SceneData& s = CreateScene("DontDestroyOnLoad");
  keepScene_ = s.handle;
  return s;
}

// Null for a transform with a parent, or when its scene is not loaded; callers must test for it.
std::vector<Transform*>* World::RootList(const Transform* root) {
  if (root->parent()) return nullptr;
  SceneData* s = FindScene(root->gameObject()->sceneHandle_);
  return s ? &s->roots : nullptr;
}

void World::RegisterBuilder(const std::string& name, std::function<void(int)> builder) {
  builders_[name] = std::move(builder);
}

bool World::RequestLoad(const std::string& name, bool additive) {
  if (name.empty()) {
    Log::Error("LoadScene needs a scene name");
    return false;
  }
  // Unloading during a frame could free objects whose callbacks are still running, so the request
  // waits for EndOfFramePass. True then means accepted, not yet loaded.
  if (inFrame_)
    loads_.push_back({name, additive});
  else
    DoLoad(name, additive);
  return true;
}

void World::DoLoad(const std::string& name, bool additive) {
  if (!additive) {
    // Names are copied first because Unload erases from scenes_.
    std::vector<std::string> names;
    for (auto& s : scenes_)
      if (s.handle != keepScene_) names.push_back(s.name);
    for (auto& n : names) Unload(n);
  }
  // In a single load the name can still exist here, for example a "Main" made to take leftovers;
  // CreateScene then returns that scene.
  if (SceneData* existing = FindSceneByName(name)) {
    if (additive) return;  // already loaded
    (void)existing;
  }
  SceneData& s = CreateScene(name);
  int handle = s.handle;
  if (!additive) activeScene_ = handle;
  auto it = builders_.find(name);
  if (it != builders_.end()) {
    int previous = activeScene_;
    activeScene_ = handle;  // the builder's objects go into the new scene
    // A copy, so that a builder which registers a new builder for the same name does not replace
    // the function being run.
    auto builder = it->second;
    Guard("scene builder", [&] { builder(handle); });
    // An additive load borrows the active slot only while building; a single load keeps it.
    if (additive) activeScene_ = previous;
  }
}

bool World::Unload(const std::string& name) {
  SceneData* s = FindSceneByName(name);
  if (!s || s->handle == keepScene_) return false;
  int handle = s->handle;
  // Destroying one root may run callbacks that destroy others, hence handles rather than the list
  // itself.
  std::vector<Handle<GameObject>> roots;
  for (Transform* r : s->roots) roots.emplace_back(r->gameObject());
  for (auto& r : roots)
    if (r) DestroyNow(r.Get());
  // Searched again by handle, since OnDestroy callbacks may have added scenes and moved the
  // entries.
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const SceneData& d) { return d.handle == handle; });
  if (it != scenes_.end()) {
    // Objects made by OnDestroy callbacks into this scene move to the next active one.
    std::vector<Transform*> leftovers = it->roots;
    scenes_.erase(it);
    // Falls back to the first remaining scene other than the keep scene. If there is none it stays
    // 0, and ActiveScene makes "Main" when next called.
    if (activeScene_ == handle) {
      activeScene_ = 0;
      for (auto& d : scenes_)
        if (d.handle != keepScene_) {
          activeScene_ = d.handle;
          break;
        }
    }
    for (Transform* t : leftovers) {
      t->gameObject()->sceneHandle_ = ActiveScene().handle;
      ActiveScene().roots.push_back(t);
    }
  }
  return true;
}

// ---- objects ----

GameObject* World::NewObject(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  auto t = std::make_unique<Transform>();
  t->gameObject_ = go;
  go->transform_ = t.get();
  // The transform is the first component, in slot 0; SwapTransform relies on this.
  go->components_.push_back(std::move(t));
  SceneData& scene = ActiveScene();
  go->sceneHandle_ = scene.handle;
  scene.roots.push_back(go->transform_);
  // objects_ becomes the owner; the returned pointer is only borrowed.
  objects_.emplace(go, std::move(owned));
  return go;
}

Component* World::Attach(GameObject* go, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before activation, since Awake and the active check both need the object.
  raw->gameObject_ = go;
  go->components_.push_back(std::move(c));
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    behaviours_.emplace_back(b);
    // On an inactive object neither branch runs, and Awake waits until PropagateActive reaches the
    // behaviour.
    if (deferDepth_ > 0)
      deferred_.emplace_back(b);
    else if (go->activeInHierarchy())
      Activate(b);
  }
  return raw;
}

Transform* World::SwapTransform(GameObject* go, std::unique_ptr<Transform> t) {
  Transform* old = go->transform_;
  Transform* raw = t.get();
  raw->gameObject_ = go;
  raw->localPosition_ = old->localPosition_;
  raw->localRotation_ = old->localRotation_;
  raw->localScale_ = old->localScale_;
  raw->parent_ = old->parent_;
  raw->children_ = std::move(old->children_);
  for (Transform* c : raw->children_) c->parent_ = raw;
  // The new transform starts dirty while the children moved under it may be clean. MarkWorldDirty
  // would return at once and leave their cached poses stale.
  raw->MarkSubtreeDirty();
  std::vector<Transform*>* list = old->parent_ ? &old->parent_->children_ : RootList(old);
  // Replacing in place keeps the sibling index.
  if (list) std::replace(list->begin(), list->end(), old, raw);
  go->transform_ = raw;
  // Handles to the old transform test false from now on.
  old->anchor()->object = nullptr;
  // Frees the old transform, so the links and the anchor have to be moved off it before this.
  go->components_[0] = std::move(t);
  return raw;
}

namespace {
// A destroy due at `due` takes effect at the end of the frame that has reached it.
bool IsDue(double due) { return due <= Time::timeAsDouble() + 1e-9; }
}  // namespace

bool World::DestroyDue(const Behaviour* b) {
  if (IsDue(b->anchor()->destroyDue)) return true;
  // The walk starts at the behaviour's own object. Ancestors count too, because an object moved
  // under a doomed parent after the Destroy call carries no mark of its own.
  for (const Transform* t = b->transform(); t; t = t->parent())
    if (IsDue(t->gameObject()->anchor()->destroyDue)) return true;
  return false;
}

void World::Activate(Behaviour* b) {
  Handle<Behaviour> h(b);
  if (!b->awoken_) {
    // Set before the call, so an Awake that toggles its own object does not run Awake again. Awake
    // comes even when the behaviour is disabled.
    b->awoken_ = true;
    Guard("Awake", [&] { b->Awake(); });
  }
  // Everything is tested after Awake, which may have destroyed, disabled or deactivated the
  // behaviour.
  if (h && b->enabled_ && !b->enabledNotified_ && !b->destroyNotified_ && !DestroyDue(b) &&
      b->gameObject()->activeInHierarchy()) {
    // Set first, so that disabling itself inside OnEnable is seen as a real change and gives
    // OnDisable.
    b->enabledNotified_ = true;
    Guard("OnEnable", [&] { b->OnEnable(); });
  }
}

void World::Deactivate(Behaviour* b, bool stopping) {
  // Runs even if OnEnable never did. SetEnabled does not come through here, so disabling a
  // behaviour alone skips this hook.
  if (stopping) b->OnLifecycleDisabled();
  if (b->enabledNotified_) {
    b->enabledNotified_ = false;
    Guard("OnDisable", [&] { b->OnDisable(); });
  }
}

void World::CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform_->children_) CollectTree(c->gameObject(), out);
}

void World::PropagateActive(GameObject* go, bool nowActive) {
  // Objects whose activeInHierarchy follows this one: skip subtrees that are inactive by
  // themselves.
  std::vector<Handle<GameObject>> order;
  std::function<void(GameObject*)> walk = [&](GameObject* g) {
    if (g != go && !g->activeSelf_) return;
    order.emplace_back(g);
    for (Transform* c : g->transform_->children_) walk(c->gameObject());
  };
  walk(go);
  for (auto& g : order) {
    // An earlier callback may have destroyed this object or switched it back; then its behaviours
    // are left alone.
    if (!g || g->activeInHierarchy() != nowActive) continue;
    std::vector<Handle<Behaviour>> bs;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.emplace_back(b);
    for (auto& b : bs) {
      if (!b || b->destroyNotified_) continue;
      if (nowActive) {
        // Only behaviours still waiting for Awake are held back; those already awake are enabled
        // at once.
        if (deferDepth_ > 0 && !b->awoken_)
          deferred_.push_back(b);
        else
          Activate(b.Get());
      } else {
        Deactivate(b.Get(), true);
      }
    }
  }
}

void World::SetActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  bool was = go->activeInHierarchy();
  go->activeSelf_ = active;
  bool now = go->activeInHierarchy();
  // Under an inactive parent activeSelf_ changes but the effective state does not, so there are no
  // callbacks. The stored flag counts once the parent becomes active.
  if (was != now) PropagateActive(go, now);
}

void World::HierarchyActiveChanged(GameObject* go) { PropagateActive(go, go->activeInHierarchy()); }

void World::SetEnabled(Behaviour* b, bool enabled) {
  if (b->enabled_ == enabled) return;
  b->enabled_ = enabled;
  // Before Awake only the flag is stored; Activate reads it later.
  if (!b->gameObject() || !b->awoken_ || b->destroyNotified_) return;
  if (!b->gameObject()->activeInHierarchy()) return;
  if (enabled && !b->enabledNotified_ && !DestroyDue(b)) {
    b->enabledNotified_ = true;
    Guard("OnEnable", [&] { b->OnEnable(); });
  } else if (!enabled && b->enabledNotified_) {
    b->enabledNotified_ = false;
    Guard("OnDisable", [&] { b->OnDisable(); });
  }
}

void World::ScheduleDestroy(Object* obj, float delay) {
  if (!obj) return;
  if (dynamic_cast<Transform*>(obj)) {
    Log::Error("Destroying the transform of '" + obj->name() +
               "' is not allowed: destroy its GameObject");
    return;
  }
  // Negative, infinite and NaN delays all mean the end of this frame.
  if (!std::isfinite(delay) || delay < 0.f) delay = 0.f;
  double due = Time::timeAsDouble() + delay;
  const auto mark = [due](Object* o) {
    o->anchor()->pendingDestroy = true;
    // The earlier time wins. At time 10, Destroy with delay 5 and then 2 gives 15, then 12; a
    // further call with delay 8 leaves 12.
    o->anchor()->destroyDue = std::min(o->anchor()->destroyDue, due);
  };
  mark(obj);
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // The whole tree is marked, but only obj is queued: destroying it takes the descendants along.
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    for (GameObject* g : tree) {
      mark(g);
      for (auto& c : g->components_) mark(c.get());
    }
  }
  for (auto& p : pending_)
    if (p.target.Get() == obj) {
      p.due = std::min(p.due, due);
      return;
    }
  pending_.push_back({Handle<Object>(obj), due});
}

void World::DestroyNow(Object* obj) {
  // Ignores null, an object already released, and one whose destruction is under way, so a destroy
  // from its own callbacks does not recurse.
  if (!obj || !obj->anchor()->object || destroying_.count(obj)) return;
  if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the transform of '" + c->name() +
                 "' is not allowed: destroy its GameObject");
      return;
    }
    destroying_.insert(obj);
    c->anchor()->pendingDestroy = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      Deactivate(b, true);
      // OnDestroy pairs with Awake: a behaviour that never awoke gets none.
      if (b->awoken_ && !b->destroyNotified_) {
        b->destroyNotified_ = true;
        Guard("OnDestroy", [&] { b->OnDestroy(); });
      }
    }
    GameObject* go = c->gameObject();
    destroying_.erase(obj);
    if (!go) return;
    // Looked up after the callbacks, which may have added or removed components and shifted
    // positions.
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [&](const auto& p) { return p.get() == c; });
    if (it != go->components_.end()) {
      // Cleared before the erase, so handles already test false while the component is being
      // destructed.
      c->anchor()->object = nullptr;
      go->components_.erase(it);
    }
    return;
  }
  auto* go = dynamic_cast<GameObject*>(obj);
  if (!go) return;
  std::vector<GameObject*> raw;
  CollectTree(go, raw);
  std::vector<Handle<GameObject>> tree(raw.begin(), raw.end());
  for (GameObject* g : raw) {
    // The whole tree is entered before the first callback, so that destroying any of these objects
    // from a callback does nothing.
    destroying_.insert(g);
    g->anchor()->pendingDestroy = true;
    for (auto& c : g->components_) c->anchor()->pendingDestroy = true;
  }
  auto behavioursOf = [](GameObject* g) {
    std::vector<Handle<Behaviour>> bs;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.emplace_back(b);
    return bs;
  };
  // Two passes over the tree: every OnDisable comes before the first OnDestroy, parents before
  // children in both.
  for (auto& g : tree)
    if (g)
      for (auto& b : behavioursOf(g.Get()))
        if (b) Deactivate(b.Get(), true);
  for (auto& g : tree)
    if (g)
      for (auto& b : behavioursOf(g.Get()))
        if (b && b->awoken_ && !b->destroyNotified_) {
          b->destroyNotified_ = true;
          Guard("OnDestroy", [&] { b->OnDestroy(); });
        }
  // Free: whatever the tree holds now (callbacks may have added children), children first.
  if (!go->anchor()->object) return;
  // Taken out of its parent's or scene's list first, so no list keeps a pointer to freed memory.
  go->transform_->Unlink();
  std::vector<GameObject*> now;
  CollectTree(go, now);
  // All anchors are cleared before anything is freed, so a destructor sees handles to the rest of
  // the tree as false as well.
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    GameObject* g = *it;
    for (auto& c : g->components_) c->anchor()->object = nullptr;
    g->anchor()->object = nullptr;
    destroying_.erase(g);
  }
  // Covers objects that a callback moved out of the tree: they are not freed, and must not stay
  // marked as being destroyed.
  for (GameObject* g : raw) destroying_.erase(g);
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    GameObject* g = *it;
    g->transform_->children_.clear();
    objects_.erase(g);
  }
}

void World::DestroyAll() {
  // OnDestroy may create new objects, so several rounds are made. The limit of 8 stops callbacks
  // that keep creating; what is left is then freed without callbacks.
  for (int guard = 0; guard < 8 && !objects_.empty(); ++guard) {
    std::vector<Handle<GameObject>> roots;
    for (auto& s : scenes_)
      for (Transform* r : s.roots) roots.emplace_back(r->gameObject());
    for (auto& r : roots)
      if (r) DestroyNow(r.Get());
  }
  objects_.clear();
}

// ---- deferral ----

void World::BeginDefer() { ++deferDepth_; }

void World::EndDefer() {
  // Only the outermost EndDefer flushes. The depth is 0 by then, so behaviours attached during the
  // flush activate at once.
  if (deferDepth_ > 0 && --deferDepth_ == 0) FlushDeferred();
}

void World::FlushDeferred() {
  // Parents before children: order the held-back behaviours by their depth-first place.
  std::vector<Handle<Behaviour>> queue;
  queue.swap(deferred_);
  std::vector<std::pair<std::vector<int>, Handle<Behaviour>>> keyed;
  for (auto& b : queue) {
    if (!b) continue;
    // The key is the root's instance id, then the sibling indices from the root down. Child 2 of
    // root 7 at scene index 0 gives [7,0,2], and its own first child [7,0,2,0], which sorts after
    // it. Equal keys, meaning the same object, keep the order of attachment.
    std::vector<int> key;
    for (Transform* t = b->transform(); t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    key.push_back(
        static_cast<int>(b->gameObject()->transform()->root()->gameObject()->GetInstanceID()));
    std::reverse(key.begin(), key.end());
    keyed.emplace_back(std::move(key), b);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Tested again because an earlier Awake may have changed things. A behaviour queued twice still
  // gets one Awake, through awoken_.
  for (auto& [key, b] : keyed)
    if (b && !b->destroyNotified_ && b->gameObject()->activeInHierarchy()) Activate(b.Get());
}

// ---- frame ----

void World::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
  // The handle is copied because fn may add behaviours and move the list's storage; those added
  // are not visited in this walk.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Handle<Behaviour> b = behaviours_[i];
    if (b) fn(*b);
  }
}

void World::StartPass() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Handle<Behaviour> h = behaviours_[i];
    Behaviour* b = h.Get();
    // A disabled behaviour is passed over without setting started_, so it gets its Start in a
    // later pass once enabled.
    if (!b || b->started_ || !b->awoken_ || b->destroyNotified_ || !b->isActiveAndEnabled() ||
        DestroyDue(b))
      continue;
    b->started_ = true;
    Guard("Start", [&] { b->Start(); });
  }
}

// Like the other two passes this needs started_, so a behaviour gets no FixedUpdate before its
// Start.
void World::FixedUpdatePass() { StartedPass("FixedUpdate", &Behaviour::FixedUpdate); }

void World::UpdatePass() { StartedPass("Update", &Behaviour::Update); }

void World::LateUpdatePass() { StartedPass("LateUpdate", &Behaviour::LateUpdate); }

void World::StartedPass(const char* what, void (Behaviour::*hook)()) {
  // Behaviours added during the pass wait for the next frame.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
    Handle<Behaviour> h = behaviours_[i];
    Behaviour* b = h.Get();
    if (!b || !b->started_ || b->destroyNotified_ || !b->isActiveAndEnabled() || DestroyDue(b))
      continue;
    Guard(what, [&] { (b->*hook)(); });
  }
}

void World::EndOfFramePass() {
  // Destroys that are due; a destroy called by OnDestroy of this pass waits for the next frame.
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& p : pending_) {
    if (!p.target) continue;
    (IsDue(p.due) ? due : later).push_back(p);
  }
  // Replaced before the destroys run, so that Destroy calls made by callbacks go into the new list
  // and not the one being walked.
  pending_ = std::move(later);
  for (auto& p : due)
    if (p.target) DestroyNow(p.target.Get());
  // Dead entries are dropped here and not when they die, because the passes walk this list by
  // index and a shift would skip a behaviour.
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [](const Handle<Behaviour>& b) { return !b; }),
                    behaviours_.end());
  std::vector<Load> loads;
  // Swapped out so that a load queued while these run does not alter the list being walked.
  loads.swap(loads_);
  for (auto& l : loads) DoLoad(l.name, l.additive);
}

void World::Reset() {
  inFrame_ = false;
  // Must come before scenes_ is cleared, since the roots are found through it; the queues are
  // cleared afterwards to drop what OnDestroy callbacks added.
  DestroyAll();
  behaviours_.clear();
  pending_.clear();
  destroying_.clear();
  deferred_.clear();
  deferDepth_ = 0;
  loads_.clear();
  builders_.clear();
  scenes_.clear();
  keepScene_ = 0;
  activeScene_ = 0;
  // Leaves one empty active scene, "Main", as in a new World.
  ActiveScene();
}

}  // namespace engine::detail

/*
 * Hands out and takes back views by asset name, with one pool per name. Spawn and QueueSpawn both
 * make the pool first, so a pool can exist before its template does. Spawn fills a missing
 * template on the spot, while a queued load fills it in the callback that QueueSpawn registers,
 * once LoadAsync has started the batch. Recycle picks the pool by the name it is given,
 * RecycleViewsUnder by the name each view carries.
 */
#include "battle/field/PoolManager.h"

#include <vector>

#include "battle/field/SceneInstance.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"

namespace game::Manager {
namespace {
using Current = SceneInstance<PoolManager, KeepInstance::Replace>;

// The local transform is reset so that the holder coincides with its parent and adds no offset,
// turn or scale to what is put under it.
engine::Transform* Holder(const std::string& name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  engine::Transform* t = go->transform();
  t->SetLocalPosition(engine::Vector3::zero());
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale(engine::Vector3::one());
  return t;
}
}  // namespace

PoolManager* PoolManager::Instance() { return Current::Get(); }

PoolManager::PoolManager() : mResLoader(engine::ResLoader::Allocate()) {}

PoolManager::PoolManager(const PoolManager& other)
    : Cloneable(other), mResLoader(engine::ResLoader::Allocate()) {}

PoolManager::~PoolManager() = default;

void PoolManager::Awake() {
  Current::Made(this);
  engine::ResMgr::Init();
}

void PoolManager::OnDestroy() {
  // Clears the stored instance only if it is still this one, so an older manager destroyed by its
  // successor does not wipe out the successor.
  Current::Destroyed(this);
  mResLoader->ReleaseAllRes();
}

ViewPrefabPool* PoolManager::PoolOf(std::string_view ABName) const {
  // The key must be lowered here exactly as in MakePool, otherwise a pool would be stored under
  // one key and sought under another.
  auto it = _viewPrefabPools.find(engine::AssetCatalogue::Lower(ABName));
  return it == _viewPrefabPools.end() ? nullptr : it->second.get();
}

ViewPrefabPool& PoolManager::MakePool(std::string_view ABName) {
  if (ViewPrefabPool* pool = PoolOf(ABName)) return *pool;
  const std::string name(ABName);
  auto pool = std::make_unique<ViewPrefabPool>();
  pool->SpawnRoot = Holder("__SpawnRoot_" + name, transform());
  pool->PoolRoot = Holder("__PoolRoot_" + name, transform());
  // The reference is taken before the move. The pool itself stays at its heap address, so the
  // reference outlives both the move and a later rehash of the map.
  ViewPrefabPool& made = *pool;
  _viewPrefabPools[engine::AssetCatalogue::Lower(ABName)] = std::move(pool);
  return made;
}

Base::View* PoolManager::Spawn(std::string_view ABName) {
  ViewPrefabPool& pool = MakePool(ABName);
  // A new pool, or one whose queued load has not reported or failed, loads at once; a template
  // that cannot be loaded makes nothing.
  if (!pool.Template) pool.Template = mResLoader->LoadPrefab(ABName);
  // The empty pool stays in the map, so the next Spawn of this name tries the load again.
  if (!pool.Template) return nullptr;
  return pool.Spawn();
}

void PoolManager::QueueSpawn(std::string_view ABName, bool spawn,
                             std::function<void(Base::View*)> done) {
  // The callback finds its pool by name and makes none itself, so the pool has to exist before the
  // load can report.
  MakePool(ABName);
  const std::string name(ABName);
  // The load may report after the manager is gone. The callback therefore holds a handle, and
  // without a manager it still calls `done`, with null.
  const engine::Handle<PoolManager> self(this);
  mResLoader->Add2Load(
      ABName,
      [self, name, spawn, done = std::move(done)](bool ok, const engine::ResPtr& res) {
        PoolManager* manager = self.Get();
        ViewPrefabPool* pool = manager ? manager->PoolOf(name) : nullptr;
        Base::View* view = nullptr;
        if (pool) {
          // A failed load leaves the template null, which makes a later Spawn load it directly.
          pool->Template = ok && res ? res->prefab() : nullptr;
          if (pool->Template && spawn) view = pool->Spawn();
        }
        done(view);
      },
      engine::ResType::Template);
}

void PoolManager::LoadResAsync(std::string_view resName, engine::ResLoader::LoadCallback callback) {
  mResLoader->Add2Load(resName, std::move(callback));
}

void PoolManager::LoadAsync(std::function<void()> listener) {
  mResLoader->LoadAsync(std::move(listener));
}

bool PoolManager::Recycle(Base::View* view, std::string_view ABName) {
  if (!view) return false;
  if (ViewPrefabPool* pool = PoolOf(ABName)) return pool->Recycle(view);
  // A truck's block carries pooled views (its car, its units): they go back first.
  RecycleViewsUnder(view->gameObject());
  engine::Destroy(view->gameObject(), 0.01f);
  return false;
}

int PoolManager::RecycleViewsUnder(engine::GameObject* root) {
  if (!root) return 0;
  int recycled = 0;
  // The views are gathered as handles before the first one is recycled, so changes to the
  // hierarchy do not disturb the loop and a view destroyed on the way reads as null.
  std::vector<engine::Handle<Base::View>> views;
  for (Base::View* v : root->GetComponentsInChildren<Base::View>(true)) views.emplace_back(v);
  for (const auto& h : views) {
    Base::View* v = h.Get();
    ViewPrefabPool* pool = v ? PoolOf(v->ABName) : nullptr;
    // A view without a pool, or one its pool has not handed out, stays under `root` and is not
    // counted.
    if (!pool || !pool->IsOut(v)) continue;
    v->Unlink();  // its entity's destroy flag must not reach it in its next life
    if (pool->Recycle(v)) ++recycled;
  }
  return recycled;
}

}  // namespace game::Manager

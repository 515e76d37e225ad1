#pragma once
// One pool of views per asset name: every truck, car, hero, soldier and effect model is spawned
// from and returned to the pool of its asset. Templates load through the manager's own loader,
// at once (Spawn) or in a queued batch (AsyncSpawn, then LoadAsync). A newer manager destroys
// the older one's object and takes its place. Pool names are matched without regard to letter
// case, like asset names.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "battle/field/ViewPrefabPool.h"
#include "engine/res/ResLoader.h"
#include "engine/script/MonoBehaviour.h"

namespace game::Manager {

class PoolManager : public engine::Cloneable<PoolManager, engine::MonoBehaviour> {
 public:
  // The current manager; null when there is none.
  static PoolManager* Instance();

  PoolManager();
  // A copy has its own loader and no pools.
  PoolManager(const PoolManager& other);
  ~PoolManager() override;

  void Awake() override;
  void OnDestroy() override;

  // A view of that asset from its pool; the pool is made on first use with its template loaded
  // at once. Null (error logged) when the asset has no template or the template no view.
  Base::View* Spawn(std::string_view ABName);

  // Queues the asset's load; when it reports, a view is spawned and handed with `data` to
  // `successLis` (only when given, and when a view was made), then `onLoad` runs (when given,
  // also after a failed load). Without `successLis` it only loads the pool's template. An asset
  // this manager already loaded reports at once, during the call.
  template <class T>
  void AsyncSpawn(std::string_view ABName, T data,
                  std::function<void(Base::View*, const T&)> successLis,
                  std::function<void()> onLoad = {}) {
    const bool spawn = static_cast<bool>(successLis);
    QueueSpawn(ABName, spawn,
               [data = std::move(data), successLis = std::move(successLis),
                onLoad = std::move(onLoad)](Base::View* view) {
                 if (successLis && view) successLis(view, data);
                 if (onLoad) onLoad();
               });
  }
  // Queues any resource by name in the manager's loader.
  void LoadResAsync(std::string_view resName, engine::ResLoader::LoadCallback callback);
  // Starts loading everything queued; `listener` runs when the batch is done.
  void LoadAsync(std::function<void()> listener = {});

  // Returns the view to the pool of that name (true); without such a pool, destroys the view's
  // object after 0.01 s (false).
  bool Recycle(Base::View* view, std::string_view ABName);
  // Returns every view under `root` that a pool handed out to its pool, so that destroying
  // `root` afterwards destroys none of them.
  int RecycleViewsUnder(engine::GameObject* root);

  // The pool of that asset; null when none was made.
  ViewPrefabPool* PoolOf(std::string_view ABName) const;
  engine::ResLoader& ResLoader() { return *mResLoader; }

 private:
  // After the queued load of ABName reports: a view spawned when `spawn` (null when not, or
  // when the load failed).
  void QueueSpawn(std::string_view ABName, bool spawn, std::function<void(Base::View*)> done);
  ViewPrefabPool& MakePool(std::string_view ABName);

  std::unique_ptr<engine::ResLoader> mResLoader;
  std::unordered_map<std::string, std::unique_ptr<ViewPrefabPool>> _viewPrefabPools;
};

}  // namespace game::Manager

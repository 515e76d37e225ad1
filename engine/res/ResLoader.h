#pragma once
// A per-owner resource loader: a screen, a row or a pool takes one, loads through it, and
// releases everything it loaded when it is recycled or destroyed.
//
//   auto loader = ResLoader::Allocate();
//   std::optional<Sprite> head = loader->LoadSprite("soldier_head1001");
//   loader->Add2Load("Soldier_1001", [](bool ok, const ResPtr& res) { ... });
//   loader->LoadAsync([] { /* every queued load has reported */ });
//   ...
//   loader->Recycle2Cache();   // releases what it loaded
//
// Queued loads start when LoadAsync is called and report on later frames (Update phase), in
// the order they were queued, also when they fail (ok false, null resource). A queued load of
// an asset this loader already holds reports at once, during Add2Load. Loads queued while a
// batch runs join it. An unknown name logs an error and gives an empty result, never a crash.
// Destroying or recycling a loader drops its queued loads without calling them back.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/res/ResMgr.h"

namespace engine {

class ResLoader {
 public:
  using LoadCallback = std::function<void(bool ok, const ResPtr& res)>;

  static std::unique_ptr<ResLoader> Allocate();

  ResLoader();
  ~ResLoader();
  ResLoader(const ResLoader&) = delete;
  ResLoader& operator=(const ResLoader&) = delete;

  // Synchronous loads; empty results (error logged) for unknown names.
  ResPtr LoadSync(std::string_view name, ResType type = ResType::Any);
  std::shared_ptr<const Prefab> LoadPrefab(std::string_view name);
  std::optional<Sprite> LoadSprite(std::string_view name);
  std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view name);

  // Queues a load (see above).
  void Add2Load(std::string_view name, LoadCallback callback = {}, ResType type = ResType::Any);
  // Starts the queued loads; `onAllLoaded` runs once the queue is empty (at once when nothing
  // is queued).
  void LoadAsync(std::function<void()> onAllLoaded = {});

  // Releases every resource this loader holds and drops its queue. The loader stays usable.
  void ReleaseAllRes();
  void Recycle2Cache() { ReleaseAllRes(); }

  bool IsLoaded(std::string_view name) const;
  std::size_t LoadedCount() const { return held_.size(); }
  std::size_t PendingCount() const { return queue_.size(); }
  bool IsLoading() const { return running_; }

 private:
  friend class ResMgr;
  struct Request {
    std::string name;
    ResType type;
    LoadCallback callback;
  };

  ResPtr Take(std::string_view name, ResType type, bool logMissing);
  const ResPtr* Held(std::string_view name, ResType type) const;
  // Completes up to `count` queued loads; false when the loader died in a callback.
  bool Step(int count);

  std::unordered_map<std::string, ResPtr> held_;  // cache key -> resource
  std::vector<Request> queue_;
  std::vector<std::function<void()>> listeners_;
  bool running_ = false;
  std::int64_t startFrame_ = 0;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine

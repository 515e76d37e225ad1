/*
 * Keeps, for one owner, the resources it has taken from the counted cache in ResMgr. Immediate and
 * queued loads both end in Take, which answers from held_ or acquires one reference and files it
 * under its cache key. Add2Load fills queue_, LoadAsync marks the batch running, and ResMgr::Tick
 * then calls Step on the loaders listed in Live(). The shared alive_ flag tells Step and Tick that
 * a callback has destroyed the loader.
 */
#include "engine/res/ResLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Never destroyed: a loader held by a static object may be destroyed after this file's statics.
std::vector<ResLoader*>& Live() {
  static auto* live = new std::vector<ResLoader*>();
  return *live;
}

const char* TypeName(ResType t) {
  switch (t) {
    case ResType::Template:
      return "template";
    case ResType::Sprite:
      return "sprite";
    case ResType::Atlas:
      return "sprite atlas";
    case ResType::Sound:
      return "sound";
    default:
      return "asset";
  }
}
}  // namespace

std::unique_ptr<ResLoader> ResLoader::Allocate() { return std::make_unique<ResLoader>(); }

ResLoader::ResLoader() : alive_(std::make_shared<bool>(true)) {
  Live().push_back(this);
  ResMgr::Init();
}

ResLoader::~ResLoader() {
  *alive_ = false;
  ReleaseAllRes();
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const ResPtr* ResLoader::Held(std::string_view name, ResType type) const {
  if (held_.empty()) return nullptr;
  // Matching by key finds a held resource under another letter case or a broader type.
  auto key = ResMgr::KeyOf(name, type);
  if (!key) return nullptr;
  auto it = held_.find(*key);
  return it == held_.end() ? nullptr : &it->second;
}

ResPtr ResLoader::Take(std::string_view name, ResType type, bool logMissing) {
  // A repeated load takes no second reference, which keeps the single Release per key in
  // ReleaseAllRes balanced.
  if (const ResPtr* h = Held(name, type)) return *h;
  std::string key;
  ResPtr res = ResMgr::Acquire(name, type, key);
  if (!res) {
    if (logMissing) {
      Log::Error(std::string("Resources: unknown ") + TypeName(type) + " \"" + std::string(name) +
                 "\"");
    }
    return nullptr;
  }
  held_.emplace(std::move(key), res);
  return res;
}

ResPtr ResLoader::LoadSync(std::string_view name, ResType type) { return Take(name, type, true); }

std::shared_ptr<const Prefab> ResLoader::LoadPrefab(std::string_view name) {
  ResPtr r = Take(name, ResType::Template, true);
  return r ? r->prefab() : nullptr;
}

std::optional<Sprite> ResLoader::LoadSprite(std::string_view name) {
  ResPtr r = Take(name, ResType::Sprite, true);
  if (!r) return std::nullopt;
  return r->sprite();
}

std::shared_ptr<const SpriteAtlas> ResLoader::LoadAtlas(std::string_view name) {
  ResPtr r = Take(name, ResType::Atlas, true);
  return r ? r->atlas() : nullptr;
}

void ResLoader::Add2Load(std::string_view name, LoadCallback callback, ResType type) {
  if (const ResPtr* h = Held(name, type)) {
    // The copy stays valid if the callback empties held_.
    ResPtr res = *h;
    if (callback) callback(true, res);
    return;
  }
  queue_.push_back(Request{std::string(name), type, std::move(callback)});
}

void ResLoader::LoadAsync(std::function<void()> onAllLoaded) {
  ResMgr::Init();
  if (queue_.empty() && !running_) {
    if (onAllLoaded) onAllLoaded();
    return;
  }
  if (!running_) {
    running_ = true;
    // Tick needs a later frame than this one: a batch started in frame 10 is first stepped in
    // frame 11.
    startFrame_ = Time::frameCount();
  }
  if (onAllLoaded) listeners_.push_back(std::move(onAllLoaded));
}

bool ResLoader::Step(int count) {
  // This copy of the flag can still be read after a callback has deleted the loader.
  std::shared_ptr<bool> alive = alive_;
  for (int i = 0; i < count && running_ && !queue_.empty(); ++i) {
    // The request leaves the queue before its callback runs, since the callback may queue more
    // loads or clear the queue.
    Request r = std::move(queue_.front());
    queue_.erase(queue_.begin());
    ResPtr res = Take(r.name, r.type, true);
    if (r.callback) r.callback(res != nullptr, res);
    if (!*alive) return false;
  }
  if (running_ && queue_.empty()) {
    running_ = false;
    // With running_ already false and the list moved out, a listener can start a new batch without
    // disturbing this loop.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& l : listeners) {
      l();
      if (!*alive) return false;
    }
  }
  return true;
}

void ResLoader::ReleaseAllRes() {
  for (const auto& [key, res] : held_) ResMgr::Release(key);
  held_.clear();
  queue_.clear();
  listeners_.clear();
  running_ = false;
}

bool ResLoader::IsLoaded(std::string_view name) const {
  std::string lower = AssetCatalogue::Lower(name);
  for (const auto& [key, res] : held_) {
    if (key.compare(4, std::string::npos, lower) == 0) return true;
  }
  return false;
}

void ResMgr::Tick() {
  std::int64_t frame = Time::frameCount();
  // Collected first because callbacks run by Step may create or destroy loaders and so change
  // Live().
  std::vector<std::pair<ResLoader*, std::shared_ptr<bool>>> due;
  for (ResLoader* l : Live()) {
    if (l->running_ && l->startFrame_ < frame) due.emplace_back(l, l->alive_);
  }
  int perFrame = AsyncLoadsPerFrame();
  for (auto& [loader, alive] : due) {
    if (*alive) loader->Step(perFrame);
  }
}

}  // namespace engine

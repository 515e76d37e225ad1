/*
 * Turns a name and a requested type into a catalogue entry, and the entry into a resource shared
 * through a counted cache. Resolve finds the kind and the stored spelling, KeyFor makes the cache
 * key from them, and Acquire raises the count of a cached entry or builds a new one. Release
 * lowers the count and erases the entry at zero. Templates differ from the other kinds: their
 * content is made only when Res::prefab() is called. Init hooks Tick into the Update phase, which
 * moves the queued loads of the loaders forward.
 */
#include "engine/res/ResMgr.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {

// refs counts the Acquire calls not yet matched by a Release. Erasing an entry only drops the
// cache's own pointer, so a ResPtr still held elsewhere keeps its resource alive.
struct Entry {
  std::shared_ptr<Res> res;
  int refs = 0;
};

struct State {
  std::unordered_map<std::string, Entry> cache;
  std::map<AssetKind, ResMgr::TemplateBuilder> builders;
  ResMgr::CatalogueBuilder catalogueBuilder;
  bool warned = false;
  int perFrame = 8;
};

// Never destroyed: loaders held by static objects release into it at exit.
State& S() {
  static auto* s = new State();
  return *s;
}

// Stays true across Reset, so Tick is hooked only once and loaders are not stepped twice a frame.
bool gHooked = false;

struct Resolved {
  AssetKind kind;
  std::string name;  // the catalogue's (or registry's) spelling
};

// Registered templates come before the catalogue, and the list order decides between kinds: a name
// that is both a model and a panel resolves to the model.
std::optional<Resolved> ResolveTemplate(std::string_view name) {
  if (auto p = Prefabs::Get(name)) return Resolved{AssetKind::Prefab, p->name()};
  const AssetCatalogue& c = AssetCatalogue::Main();
  for (AssetKind k : {AssetKind::Model, AssetKind::Effect, AssetKind::Panel, AssetKind::Prefab}) {
    if (auto n = c.CanonicalName(k, name)) return Resolved{k, *n};
  }
  return std::nullopt;
}

std::optional<Resolved> Resolve(std::string_view name, ResType type) {
  if (name.empty()) return std::nullopt;
  ResMgr::EnsureCatalogue();
  const AssetCatalogue& c = AssetCatalogue::Main();
  auto sprite = [&]() -> std::optional<Resolved> {
    // A sprite hides a texture of the same name. Both share one key group, so the order here also
    // decides which of them the key stands for.
    if (auto n = c.CanonicalName(AssetKind::Sprite, name)) return Resolved{AssetKind::Sprite, *n};
    if (auto n = c.CanonicalName(AssetKind::Texture, name)) {
      return Resolved{AssetKind::Texture, *n};
    }
    return std::nullopt;
  };
  auto atlas = [&]() -> std::optional<Resolved> {
    if (auto n = c.CanonicalName(AssetKind::Atlas, name)) return Resolved{AssetKind::Atlas, *n};
    return std::nullopt;
  };
  auto sound = [&]() -> std::optional<Resolved> {
    if (auto n = c.CanonicalName(AssetKind::Sound, name)) return Resolved{AssetKind::Sound, *n};
    return std::nullopt;
  };
  switch (type) {
    case ResType::Template:
      return ResolveTemplate(name);
    case ResType::Sprite:
      return sprite();
    case ResType::Atlas:
      return atlas();
    case ResType::Sound:
      return sound();
    case ResType::Any:
      if (auto r = ResolveTemplate(name)) return r;
      if (auto r = sprite()) return r;
      if (auto r = atlas()) return r;
      return sound();
  }
  return std::nullopt;
}

// Templates share one kind in the key: a registered template and a catalogue model of the
// same name are one resource.
std::string KeyFor(const Resolved& r) {
  const char* group = "tpl";
  switch (r.kind) {
    case AssetKind::Sprite:
    case AssetKind::Texture:
      group = "spr";
      break;
    case AssetKind::Atlas:
      group = "atl";
      break;
    case AssetKind::Sound:
      group = "snd";
      break;
    default:
      break;
  }
  // The group and colon take four characters, which the searches by name skip with compare(4,
  // ...): a sprite "Gold" gets the key "spr:gold".
  return std::string(group) + ":" + AssetCatalogue::Lower(r.name);
}

std::shared_ptr<const Prefab> BuiltTemplate(AssetKind kind, const std::string& name) {
  ResMgr::TemplateBuilder builder;
  auto it = S().builders.find(kind);
  if (it != S().builders.end()) builder = it->second;
  // The catalogue builder steps in only when the kind has no builder of its own; with neither, the
  // root is left as it is.
  ResMgr::CatalogueBuilder tree = builder ? nullptr : S().catalogueBuilder;
  // The builders are captured by value, so one set later does not change a template already made
  // here.
  return std::make_shared<const Prefab>(name, [builder, tree, name, kind](GameObject& root) {
    if (builder) {
      builder(root, name);
    } else if (tree) {
      tree(root, name, kind);
    }
  });
}

Sprite SpriteOf(const SpriteAsset& a) { return Sprite{a.name, a.width, a.height, a.atlas}; }

}  // namespace

std::optional<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  std::string lower = AssetCatalogue::Lower(name);
  for (const auto& s : sprites_) {
    if (AssetCatalogue::Lower(s.name) == lower) return s;
  }
  return std::nullopt;
}

bool Res::isTemplate() const {
  return kind_ == AssetKind::Model || kind_ == AssetKind::Effect || kind_ == AssetKind::Panel ||
         kind_ == AssetKind::Prefab;
}

std::shared_ptr<const Prefab> Res::prefab() const {
  if (!isTemplate()) return nullptr;
  // The registry is asked on each call, so a cached fallback_ never hides a registered template.
  if (auto p = Prefabs::Get(name_)) return p;
  if (!fallback_) fallback_ = BuiltTemplate(kind_, name_);
  return fallback_;
}

void ResMgr::Init() {
  EnsureCatalogue();
  if (gHooked) return;
  gHooked = true;
  PlayerLoop::AddSystemHook(Phase::Update, [](float) { ResMgr::Tick(); });
}

void ResMgr::EnsureCatalogue() {
  if (!AssetCatalogue::Main().IsLoaded() && !S().warned) {
    // Init and every Resolve of a non-empty name come through here; the flag keeps an empty
    // catalogue from logging each time.
    S().warned = true;
    Log::Warning("Resources: the asset catalogue is empty; every load by name fails");
  }
}

void ResMgr::SetTemplateBuilder(AssetKind kind, TemplateBuilder builder) {
  S().builders[kind] = std::move(builder);
}

void ResMgr::SetCatalogueBuilder(CatalogueBuilder builder) {
  S().catalogueBuilder = std::move(builder);
}

// Zero or a negative count becomes 1, as a Step of 0 would complete nothing and leave a queue
// waiting.
void ResMgr::SetAsyncLoadsPerFrame(int count) { S().perFrame = std::max(1, count); }
int ResMgr::AsyncLoadsPerFrame() { return S().perFrame; }

int ResMgr::RefCount(std::string_view name) {
  std::string lower = AssetCatalogue::Lower(name);
  int total = 0;
  for (const auto& [key, e] : S().cache) {
    // Kinds are summed: a template held by two loaders and a sprite of the same name held by one
    // give 3.
    if (key.compare(4, std::string::npos, lower) == 0) total += e.refs;
  }
  return total;
}

std::size_t ResMgr::LoadedCount() { return S().cache.size(); }

bool ResMgr::IsLoaded(std::string_view name) { return RefCount(name) > 0; }

void ResMgr::Reset() {
  State& s = S();
  // Loaders may still hold resources at this point; their pointers stay valid, and a later Release
  // of a key no longer cached does nothing.
  s.cache.clear();
  s.builders.clear();
  s.warned = false;
  AssetCatalogue::ReloadMainOnNextUse();
  s.perFrame = 8;
}

std::optional<std::string> ResMgr::KeyOf(std::string_view name, ResType type) {
  auto r = Resolve(name, type);
  if (!r) return std::nullopt;
  return KeyFor(*r);
}

// Each successful call adds a reference that needs its own Release with the returned key. For an
// unknown name, key is left untouched.
std::shared_ptr<const Res> ResMgr::Acquire(std::string_view name, ResType type, std::string& key) {
  auto r = Resolve(name, type);
  if (!r) return nullptr;
  key = KeyFor(*r);
  State& s = S();
  auto it = s.cache.find(key);
  if (it != s.cache.end()) {
    ++it->second.refs;
    return it->second.res;
  }
  auto res = std::make_shared<Res>();
  res->name_ = r->name;
  res->kind_ = r->kind;
  const AssetCatalogue& c = AssetCatalogue::Main();
  switch (r->kind) {
    case AssetKind::Sprite:
      if (const SpriteAsset* a = c.FindSprite(r->name)) res->sprite_ = SpriteOf(*a);
      break;
    case AssetKind::Texture:
      if (const TextureAsset* t = c.FindTexture(r->name)) {
        res->sprite_ = Sprite{t->name, t->width, t->height, ""};
      }
      break;
    case AssetKind::Atlas:
      if (const AtlasAsset* a = c.FindAtlas(r->name)) {
        std::vector<Sprite> sprites;
        for (const auto& n : a->sprites) {
          // Names without a sprite entry are skipped, so the atlas can have fewer sprites than its
          // catalogue list.
          if (const SpriteAsset* sa = c.FindSprite(n)) sprites.push_back(SpriteOf(*sa));
        }
        res->atlas_ = std::make_shared<const SpriteAtlas>(a->name, std::move(sprites));
      }
      break;
    case AssetKind::Sound:
      if (const SoundAsset* a = c.FindSound(r->name)) res->duration_ = a->duration;
      break;
    default:
      break;
  }
  // The count starts at 1 for the caller, who gets the same object as later callers with this key.
  s.cache.emplace(key, Entry{res, 1});
  return res;
}

void ResMgr::Release(const std::string& key) {
  State& s = S();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return;
  if (--it->second.refs <= 0) s.cache.erase(it);
}

}  // namespace engine

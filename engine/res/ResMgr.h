#pragma once
// Loaded resources and the shared cache behind every ResLoader.
//
// A resource is an entry of the asset catalogue (or a registered object template) brought into
// memory: an object template (models, effects, panels, plain templates), a sprite (sprites and
// textures), a sprite atlas with its sprites, or a sound. The cache counts, per resource, the
// loaders that hold it; the last release unloads it. Names are matched without regard to
// letter case. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/AssetCatalogue.h"

namespace engine {

class GameObject;
class Prefab;

// A sprite by value: which picture, its size in pixels and the atlas that holds it.
struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::string atlas;  // "" for a sprite of its own (or a texture)
  bool valid() const { return !name.empty(); }
  explicit operator bool() const { return valid(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  SpriteAtlas(std::string name, std::vector<Sprite> sprites)
      : name_(std::move(name)), sprites_(std::move(sprites)) {}
  const std::string& name() const { return name_; }
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  const std::vector<Sprite>& sprites() const { return sprites_; }
  // Case-insensitive; nullopt when the atlas has no such sprite.
  std::optional<Sprite> GetSprite(std::string_view name) const;

 private:
  std::string name_;
  std::vector<Sprite> sprites_;
};

// What a load asks for; Any tries template, sprite, atlas, then sound.
enum class ResType { Any, Template, Sprite, Atlas, Sound };

class Res {
 public:
  const std::string& name() const { return name_; }
  AssetKind kind() const { return kind_; }
  // Object template (Model, Effect, Panel, Prefab); null otherwise. A template registered
  // with Prefabs under the name wins (also one registered after the load); otherwise the
  // kind's TemplateBuilder makes it, or it is an empty object named as the asset.
  std::shared_ptr<const Prefab> prefab() const;
  bool isTemplate() const;
  // Sprite and Texture.
  const std::optional<Sprite>& sprite() const { return sprite_; }
  // Atlas.
  const std::shared_ptr<const SpriteAtlas>& atlas() const { return atlas_; }
  // Sound: its duration in seconds.
  float duration() const { return duration_; }

 private:
  friend class ResMgr;
  std::string name_;
  AssetKind kind_ = AssetKind::Prefab;
  mutable std::shared_ptr<const Prefab> fallback_;
  std::optional<Sprite> sprite_;
  std::shared_ptr<const SpriteAtlas> atlas_;
  float duration_ = 0;
};

using ResPtr = std::shared_ptr<const Res>;

class ResMgr {
 public:
  // Builds the object tree of a catalogue template (a model's animator, an effect's
  // lifetime...). Without one, a template instantiates an empty object named as the asset.
  using TemplateBuilder = std::function<void(GameObject& root, const std::string& assetName)>;

  // Loads the catalogue when it is not loaded yet and joins the frame loop (queued loads
  // complete in the Update phase). Called by the first loader too.
  static void Init();
  // Makes sure AssetCatalogue::Main() had its chance to load; warns once when it is empty.
  static void EnsureCatalogue();

  static void SetTemplateBuilder(AssetKind kind, TemplateBuilder builder);
  // The builder of every template kind that has no builder of its own: the engine's builder of
  // the catalogue's object trees (CatalogueTemplates.h). Kept across Reset.
  using CatalogueBuilder =
      std::function<void(GameObject& root, const std::string& assetName, AssetKind kind)>;
  static void SetCatalogueBuilder(CatalogueBuilder builder);

  // How many queued loads each loader completes per frame (at least 1; default 8).
  static void SetAsyncLoadsPerFrame(int count);
  static int AsyncLoadsPerFrame();

  // Loaders holding the resource of that name (any kind); 0 when not loaded.
  static int RefCount(std::string_view name);
  // Resources in memory.
  static std::size_t LoadedCount();
  static bool IsLoaded(std::string_view name);

  // Drops the cache and the builders of SetTemplateBuilder; the main catalogue may load again
  // (tests).
  static void Reset();

  // For ResLoader: finds and takes one reference to a resource; null when unknown.
  static std::shared_ptr<const Res> Acquire(std::string_view name, ResType type, std::string& key);
  static void Release(const std::string& key);
  // The cache key of what a load of that name would give; nullopt when unknown.
  static std::optional<std::string> KeyOf(std::string_view name, ResType type);
  // Completes queued loads (the frame hook).
  static void Tick();
};

}  // namespace engine

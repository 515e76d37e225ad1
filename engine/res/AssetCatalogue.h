#pragma once
// The asset catalogue: every model, effect, panel, sprite, atlas, texture, sound and plain
// object template the game names, with what the engine needs of it (content/assets.json).
//
// Names are matched without regard to letter case; each entry keeps the spelling of the file.
// Loading validates the entries and reports every error with its asset name; the faulty part
// (an event outside its clip, a transition to an unknown state, ...) is left out and the rest
// of the catalogue is still usable. The game may add a check of its own on models (what its
// kinds of model need); a model that fails it is left out.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/res/TemplateData.h"

namespace engine {

enum class AssetKind { Model, Effect, Panel, Prefab, Sprite, Atlas, Texture, Sound };
const char* AssetKindName(AssetKind kind);

struct AnimEventData {
  std::string name;
  float time = 0;  // seconds from the clip start, 0 <= time <= length
};

struct AnimClipData {
  std::string name;
  float length = 0;  // seconds, > 0
  bool loop = false;
  std::vector<AnimEventData> events;  // sorted by time (stable)
};

enum class AnimParameterType { Trigger, Bool, Float, Int };

struct AnimParameterData {
  std::string name;
  AnimParameterType type = AnimParameterType::Trigger;
  float defaultValue = 0;  // bools: 0 or 1
};

struct AnimStateData {
  std::string name;
  std::string clip;
  float speed = 1;
};

enum class AnimConditionKind { None, Trigger, Bool, Greater, Less, Equals, ExitTime };

struct AnimTransitionData {
  std::string from;  // a state name or "any"
  std::string to;
  AnimConditionKind condition = AnimConditionKind::None;
  std::string parameter;  // trigger, bool, float or int parameter
  float threshold = 0;    // Greater / Less / Equals
  bool boolValue = true;  // Bool
  float exitTime = 1;     // ExitTime: normalised time of the source state
};

struct AnimControllerData {
  std::string defaultState;
  std::vector<AnimParameterData> parameters;
  std::vector<AnimStateData> states;
  std::vector<AnimTransitionData> transitions;
  const AnimStateData* FindState(std::string_view name) const;
  const AnimParameterData* FindParameter(std::string_view name) const;
};

// How the window draws a model: a box, an upright capsule or a ball filling its size.
enum class ModelShape { Box, Capsule, Sphere };
// How the window draws an effect: a burst that grows and fades over the lifetime, a ball (a
// shot in flight) or a ring on the ground.
enum class EffectShape { Burst, Ball, Ring };

// Models, effects and plain templates are object trees (TemplateData.h); `root.name` is the
// asset's name.
struct ModelAsset {
  std::string name;
  std::vector<AnimClipData> clips;
  // Without a "controller" in the file: one state per clip, the first clip the default.
  AnimControllerData controller;
  const AnimClipData* FindClip(std::string_view name) const;  // case-insensitive
  // Width, height and depth of the model standing on its origin; none when not given.
  std::optional<Vector3> size;
  // Drawing: "shape", "color" ([r, g, b] or [r, g, b, a]) and a short "label" over the model.
  ModelShape shape = ModelShape::Box;
  Color color{0.62f, 0.62f, 0.62f, 1.f};
  std::string label;
  TemplateNode root;
};

struct EffectAsset {
  std::string name;
  float lifetime = 0;  // seconds; 0 with loop: runs until stopped
  bool loop = false;
  // Drawing: "shape", "color" and "radius" (world units).
  EffectShape shape = EffectShape::Burst;
  Color color{1.f, 0.85f, 0.35f, 1.f};
  float radius = 1.f;
  TemplateNode root;
};

struct PanelAsset {
  std::string name;
  std::string layer;  // e.g. "common", "popup"
};

struct PrefabAsset {
  std::string name;
  TemplateNode root;
};

struct SpriteAsset {
  std::string name;
  int width = 0;
  int height = 0;
  std::string atlas;  // "" when the sprite stands alone
};

struct AtlasAsset {
  std::string name;
  std::vector<std::string> sprites;  // the sprites that name this atlas, in file order
};

struct TextureAsset {
  std::string name;
  int width = 0;
  int height = 0;
};

struct SoundAsset {
  std::string name;
  float duration = 0;  // seconds, > 0
};

class AssetCatalogue {
 public:
  // The game's catalogue. While it is empty, the first use once the content folder is known
  // loads <Application::dataPath()>/assets.json (one attempt; tests may load their own).
  static AssetCatalogue& Main();
  // Lets the next Main() try the content folder again (tests).
  static void ReloadMainOnNextUse();

  // Replaces the contents with the file's. False when the file cannot be read or parsed (the
  // catalogue is then empty) or when any entry has an error (the rest is kept). Every error is
  // logged and, when `errors` is given, appended there.
  bool LoadFile(const std::string& path, std::vector<std::string>* errors = nullptr);
  bool LoadText(std::string_view json, std::vector<std::string>* errors = nullptr);
  void Clear();
  bool IsLoaded() const { return loaded_; }
  const std::string& SourcePath() const { return source_; }

  const ModelAsset* FindModel(std::string_view name) const;
  const EffectAsset* FindEffect(std::string_view name) const;
  const PanelAsset* FindPanel(std::string_view name) const;
  const PrefabAsset* FindPrefab(std::string_view name) const;
  const SpriteAsset* FindSprite(std::string_view name) const;
  const AtlasAsset* FindAtlas(std::string_view name) const;
  const TextureAsset* FindTexture(std::string_view name) const;
  const SoundAsset* FindSound(std::string_view name) const;
  // The object tree of a model, effect or plain template (in that order of kinds); null when
  // the catalogue has none of that name.
  const TemplateNode* FindTemplate(std::string_view name) const;

  bool Contains(AssetKind kind, std::string_view name) const;
  // The catalogue's spelling of a name of that kind; nullopt when absent.
  std::optional<std::string> CanonicalName(AssetKind kind, std::string_view name) const;
  // The kinds that hold the name, in the order of AssetKind.
  std::vector<AssetKind> KindsOf(std::string_view name) const;
  // Names of one kind, in file order.
  std::vector<std::string> Names(AssetKind kind) const;
  std::size_t Count(AssetKind kind) const;

  static std::string Lower(std::string_view s);

  // The check that every model entry of a catalogue loaded from now on must pass: the reason
  // for refusing the model, or nothing. One check at a time; an empty one removes it.
  using ModelCheck = std::function<std::optional<std::string>(const ModelAsset&)>;
  static void SetModelCheck(ModelCheck check);

  // "<asset>: <class>" for every component class the templates name that nobody registered
  // (ComponentRegistry.h), in file order.
  std::vector<std::string> UnregisteredClasses() const;
  // Whether a catalogue loaded so far named that component class (a check registered later has
  // not run on it).
  static bool ClassNamedByALoad(std::string_view className);

 private:
  template <class T>
  struct Table {
    std::vector<T> items;
    std::unordered_map<std::string, std::size_t> index;  // lower-case name -> item
    const T* Find(std::string_view name) const;
  };

  bool loaded_ = false;
  std::string source_;
  Table<ModelAsset> models_;
  Table<EffectAsset> effects_;
  Table<PanelAsset> panels_;
  Table<PrefabAsset> prefabs_;
  Table<SpriteAsset> sprites_;
  Table<AtlasAsset> atlases_;
  Table<TextureAsset> textures_;
  Table<SoundAsset> sounds_;

  friend class CatalogueReader;
};

}  // namespace engine

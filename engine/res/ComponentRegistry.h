#pragma once
// Component classes that templates of the asset catalogue name by class name.
//
//   ComponentRegistry::Register<PlayerView>("PlayerView",
//       [](PlayerView& v, const TemplateFields& f) {
//         v.Vehecle = f.Object("Vehecle");
//         v.PosArr = f.Transforms("PosArr");
//         v.OriShow = f.Bool("OriShow", false);
//       },
//       [](const TemplateCheck& t) -> std::optional<std::string> {
//         if (!t.model || !t.model->FindClip("die")) return "a unit view needs a \"die\" clip";
//         return std::nullopt;
//       });
//
// A registered class must be copyable with the template (pooled views are copies of a loaded
// template): it derives from Cloneable<Self, Base> with Self the class itself, and has a default
// constructor; anything else does not compile. Register the classes before the catalogue loads:
// the catalogue runs each named class's check on the asset when it loads, and an asset that fails
// is an error naming it and is left out (a class with a check registered after a catalogue that
// names it is a warning). A class the catalogue names but nobody registered is
// reported by AssetCatalogue::UnregisteredClasses() and, when instantiated, logs an error naming
// the template and the class (the rest of the object is built). Registrations are code, not state:
// they survive engine resets. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/res/AssetCatalogue.h"
#include "engine/scene/GameObject.h"

namespace engine {

// What a class check sees of the asset that names the class.
struct TemplateCheck {
  std::string assetName;
  AssetKind kind;
  const ModelAsset* model = nullptr;    // a model's clips and controller
  const EffectAsset* effect = nullptr;  // an effect's lifetime
  const TemplateNode& root;             // the whole tree
  const TemplateNode& node;             // the node that carries the component
  const TemplateComponentData& component;
};

// The fields of one component of a template, read while the copy is built (its tree is complete,
// its behaviours not awake yet). Wrong types and paths that lead nowhere log an error naming the
// template, the class and the field, and give the fallback (or null).
class TemplateFields {
 public:
  TemplateFields(const TemplateComponentData& data, GameObject& root, std::string assetName)
      : data_(data), root_(root), asset_(std::move(assetName)) {}

  bool Has(std::string_view field) const { return data_.Field(field) != nullptr; }
  float Number(std::string_view field, float fallback = 0) const;
  int Int(std::string_view field, int fallback = 0) const;
  bool Bool(std::string_view field, bool fallback = false) const;
  std::string Text(std::string_view field, std::string fallback = {}) const;
  std::vector<float> Numbers(std::string_view field) const;
  std::vector<std::string> Texts(std::string_view field) const;
  // [x, y, z]
  std::optional<Vector3> Vector(std::string_view field) const;
  // An object of the copy by its path from the root; null for a missing field or null value.
  GameObject* Object(std::string_view field) const;
  Transform* TransformOf(std::string_view field) const;
  // A list of paths; a null entry stays null.
  std::vector<GameObject*> Objects(std::string_view field) const;
  std::vector<Transform*> Transforms(std::string_view field) const;

  GameObject& root() const { return root_; }
  const std::string& assetName() const { return asset_; }
  const TemplateComponentData& data() const { return data_; }

 private:
  const TemplateValue* Get(std::string_view field, TemplateValue::Kind kind,
                           const char* what) const;
  template <class T, class Pick>
  std::vector<T> ListOf(std::string_view field, TemplateValue::Kind kind, const char* what,
                        Pick pick) const;
  GameObject* Resolve(const TemplateValue& v, std::string_view field) const;
  void Report(std::string_view field, std::string_view problem) const;

  const TemplateComponentData& data_;
  GameObject& root_;
  std::string asset_;
};

class ComponentRegistry {
 public:
  using CheckFn = std::function<std::optional<std::string>(const TemplateCheck&)>;
  using AddFn = std::function<Component*(GameObject&)>;
  using ConfigureFn = std::function<void(Component&, const TemplateFields&)>;

  template <class T>
  static bool Register(const std::string& className,
                       std::function<void(T&, const TemplateFields&)> configure = {},
                       CheckFn check = {}) {
    static_assert(std::is_base_of_v<Component, T>, "a registered class is a Component");
    static_assert(std::is_same_v<typename T::CloneSelf, T>,
                  "a registered class derives from Cloneable<Self, Base> with Self = the class, "
                  "so that copies of its template carry it");
    static_assert(std::is_default_constructible_v<T>,
                  "a registered class needs a default "
                  "constructor");
    AddFn add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    ConfigureFn conf;
    if (configure) {
      conf = [configure](Component& c, const TemplateFields& f) {
        configure(static_cast<T&>(c), f);
      };
    }
    return RegisterClass(className, std::move(add), std::move(conf), std::move(check));
  }

  static bool Contains(std::string_view className);
  // The class's check; null when the class is unknown or has none.
  static const CheckFn* CheckOf(std::string_view className);
  // Adds the class's component to `go` and applies its fields; null (error naming the template
  // and the class) when the class is unknown.
  static Component* Add(GameObject& go, const TemplateComponentData& data, GameObject& root,
                        const std::string& assetName);
  static bool Unregister(std::string_view className);
  static std::vector<std::string> Names();

 private:
  static bool RegisterClass(const std::string& className, AddFn add, ConfigureFn configure,
                            CheckFn check);
};

}  // namespace engine

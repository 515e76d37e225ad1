#pragma once
// The object tree of a template as the asset catalogue describes it: one node per object, with
// its pose, its engine parts (animator, particle system, collider, renderer, 3D text) and the
// components it carries by registered class name (ComponentRegistry.h), each with its fields.
//
// In content/assets.json a model, an effect or a plain template ("prefabs") is itself the root
// node; children are an object keyed by the child's name, in file order:
//
//   "player_warrior": {
//     "clips": [...], "size": [1, 2, 1],
//     "collider": {"type": "box", "center": [0, 1, 0], "size": [1, 2, 1]},
//     "components": [{"class": "PlayerView", "fields": {"PosArr": [null, "Gun", "Foot", "Head"],
//                                                        "Vehecle": "Moto", "OriShow": false}}],
//     "children": {
//       "Gun": {"position": [0, 1.2, 0.6]},
//       "People_Shadow": {},
//       "Moto": {"active": false, "animator": "moto_vehicle", "children": {"Body": {}}}
//     }
//   }
//
// Node keys: "position", "rotation" (Euler degrees), "scale" ([x, y, z] or one number), "active",
// "tag", "layer" (0..31), "animator" (a model whose controller this node plays), "particles" (an
// effect whose duration and loop this node's particle system takes), "collider" ("box" with
// "center"/"size", "sphere" with "center"/"radius", "capsule" with "center"/"radius"/"height"/
// "direction"; "trigger"), "renderer" ({"type": "mesh" | "skinned", "size", "center", "shader"}),
// "text" ({"text", "fontSize", "color": [r, g, b, a], "anchor"}), "components", "children".
// A model's root also plays its own clips (an Animator; another model's with "animator") and, with
// "size", has a skinned mesh renderer of that size standing on its origin; an effect's root has
// its particle system and the particle renderer ("renderer" then only gives its "shader").
// Field values are numbers, true/false, texts, null or lists of them; a text field that names an
// object is a path from the template's root ("Moto/Body"; "" is the root itself).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TemplateValue {
  enum class Kind { Null, Bool, Number, Text, List };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<TemplateValue> list;
};

struct TemplateComponentData {
  std::string className;
  std::vector<std::pair<std::string, TemplateValue>> fields;  // file order
  const TemplateValue* Field(std::string_view name) const;
};

struct TemplateColliderData {
  enum class Type { Box, Sphere, Capsule };
  Type type = Type::Box;
  Vector3 center;
  Vector3 size = Vector3::one();
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  bool trigger = false;
};

struct TemplateRendererData {
  enum class Type { Mesh, Skinned };
  Type type = Type::Mesh;
  Vector3 center;
  Vector3 size = Vector3::one();
  std::string shader;  // "" : the engine's default shader
};

struct TemplateTextData {
  std::string text;
  int fontSize = 0;  // 0: the label's default
  std::optional<Color> color;
  std::string anchor;  // "" : middle centre
};

struct TemplateNode {
  std::string name;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale = Vector3::one();
  bool active = true;
  std::string tag;  // "" : untagged
  int layer = 0;
  std::string animatorModel;
  std::string particlesEffect;
  std::optional<TemplateColliderData> collider;
  std::optional<TemplateRendererData> renderer;
  std::optional<TemplateTextData> text;
  std::vector<TemplateComponentData> components;
  std::vector<TemplateNode> children;

  // The node at a path from this one ("Moto/Body"; "" is this node); null when missing.
  const TemplateNode* Find(std::string_view path) const;
  // This node and every node below it, parents first.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    fn(*this);
    for (const auto& c : children) c.ForEach(fn);
  }
};

}  // namespace engine

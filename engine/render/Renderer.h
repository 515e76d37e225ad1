#pragma once
// Renderers, materials and shaders: stand-ins that keep what the game sets on them (visibility,
// a material's shader and its named properties) for the window's drawing and for tests.
//
//   auto* r = go->AddComponent<MeshRenderer>();
//   r->material()->SetVector("_Area", {x0, y0, x1, y1});   // this renderer's own copy
//   r->sharedMaterial()->shader = Shader::Find("Custom/ClipParticle");
//
// material() gives the renderer a material of its own (a copy of the shared one, made on first
// use); sharedMaterial() is the one it may share with others. A copied renderer shares the
// shared material and gets its own copy of an own material.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Shader {
 public:
  // The shader of that name, one object per name (made on first use); null for an empty name.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  const std::string& name() const { return name_; }

  explicit Shader(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader = nullptr, std::string name = {});

  std::string name;
  std::shared_ptr<const Shader> shader;

  void SetVector(std::string_view property, Vector4 value);
  // (0, 0, 0, 0) when unset.
  Vector4 GetVector(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

 private:
  std::map<std::string, Vector4, std::less<>> values_;
};

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  std::shared_ptr<Material> sharedMaterial() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material (made from the shared one on first use; a new default one when
  // there is none).
  std::shared_ptr<Material> material();

  // Drawn: enabled and its object active in the hierarchy.
  bool isVisible() const { return isActiveAndEnabled(); }

  // The box around what it draws, in its object's space and in the world.
  Bounds localBounds{Vector3::zero(), Vector3::one()};
  Bounds bounds() const;

  int sortingOrder = 0;
  // A short text shown with the model after its catalogue label (a unit's level, say).
  std::string label;

  // Every renderer, in creation order.
  static const std::vector<Renderer*>& All();

 protected:
  Renderer();
  Renderer(const Renderer& other);

 private:
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderer> {};
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, Renderer> {};
// The renderer of a particle system on the same object.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Renderer> {};

}  // namespace engine

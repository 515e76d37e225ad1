/*
 * Holds the shaders, material properties and renderer list that drawing reads. Material keeps each
 * property as a Vector4, and the float and colour accessors go through SetVector and GetVector, so
 * a name has one value whichever setter wrote it last. A Renderer holds up to two materials,
 * shared_ and own_, the second made only when material() is called.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  // The map keeps a reference to each shader, so a name yields the same object for the rest of the
  // run. std::less<> allows lookup by string_view without building a string.
  static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
  auto it = shaders.find(name);
  if (it != shaders.end()) return it->second;
  auto shader = std::make_shared<const Shader>(std::string(name));
  shaders.emplace(std::string(name), shader);
  return shader;
}

Material::Material(std::shared_ptr<const Shader> s, std::string n)
    : name(std::move(n)), shader(std::move(s)) {}

void Material::SetVector(std::string_view property, Vector4 value) {
  auto it = values_.find(property);
  if (it == values_.end()) {
    values_.emplace(std::string(property), value);
  } else {
    it->second = value;
  }
}

Vector4 Material::GetVector(std::string_view property) const {
  auto it = values_.find(property);
  return it == values_.end() ? Vector4{} : it->second;
}

// Overwrites all four components: a float set on a name that held a colour clears its g, b and a.
void Material::SetFloat(std::string_view property, float value) {
  SetVector(property, {value, 0.f, 0.f, 0.f});
}
float Material::GetFloat(std::string_view property) const { return GetVector(property).x; }

void Material::SetColor(std::string_view property, Color c) {
  SetVector(property, {c.r, c.g, c.b, c.a});
}
Color Material::GetColor(std::string_view property) const {
  Vector4 v = GetVector(property);
  return {v.x, v.y, v.z, v.w};
}

// Tells an unset property from one set to zero, which GetVector cannot.
bool Material::HasProperty(std::string_view property) const {
  return values_.find(property) != values_.end();
}

namespace {
std::vector<Renderer*>& Registry() {
  static std::vector<Renderer*> r;
  return r;
}
}  // namespace

Renderer::Renderer() { Registry().push_back(this); }

Renderer::~Renderer() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      localBounds(other.localBounds),
      sortingOrder(other.sortingOrder),
      label(other.label),
      shared_(other.shared_),
      own_(other.own_ ? std::make_shared<Material>(*other.own_) : nullptr) {
  Registry().push_back(this);
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

// Drops the own copy, which came from the former material; the next material() call copies the new
// one.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  own_.reset();
}

// Once made, the copy is independent: later changes to the shared material do not reach it.
std::shared_ptr<Material> Renderer::material() {
  if (!own_) own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
  return own_;
}

Bounds Renderer::bounds() const {
  const Transform* t = transform();
  if (!t) return localBounds;
  // The eight corners of the local box, in the world.
  Vector3 lo = localBounds.min(), hi = localBounds.max();
  // Starts as a point at corner 0, so the world origin is not drawn into the box. Bits of i pick
  // the other corners: 5 is hi.x, lo.y, hi.z. All eight are needed under rotation: a unit cube
  // turned 45 degrees about y becomes about 1.41 wide in x and z.
  Bounds out(t->TransformPoint(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i) {
    Vector3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    out.Encapsulate(t->TransformPoint(p));
  }
  return out;
}

}  // namespace engine

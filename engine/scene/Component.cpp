/*
 * Answers a component's transform, name and tag through the GameObject it belongs to, with a
 * fallback while it has none, and passes changes of a behaviour's enabled flag to the World.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// tag() returns a reference, so its answer without an owner must outlive the call.
const std::string kEmpty;
}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
  if (gameObject_)
    gameObject_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kEmpty; }

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_ && gameObject_->CompareTag(tag);
}

void Behaviour::SetEnabled(bool enabled) { detail::World::Get().SetEnabled(this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine

#pragma once
// What a physics ray hit.
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Handle.h"

namespace engine {

class GameObject;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.f;
  Handle<Collider> collider;  // tests false once the collider is destroyed

  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace engine

#pragma once
// A half line: origin and unit direction.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // normalised on construction

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

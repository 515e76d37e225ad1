#pragma once
// Axis-aligned box in world space.
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Bounds() = default;
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  void Encapsulate(Vector3 p) {
    Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
    center = (a + b) * 0.5f;
    extents = (b - a) * 0.5f;
  }
  // Distance along the ray to the box (0 when the origin is inside); false when missed.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float d;
    return IntersectRay(ray, d);
  }
};

}  // namespace engine

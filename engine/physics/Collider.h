#pragma once
// Colliders: shapes on objects that physics rays hit. The shape follows the object's transform
// (position, rotation and scale, parents included). Only colliders that are enabled and whose
// object is active in the hierarchy are hit; a collider on a Destroy()ed object is hit until the
// destruction takes effect at the end of the frame. A ray that starts inside a collider does not
// hit it.
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

struct RaycastHit;

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // This collider alone; false when missed, beyond maxDistance, or the collider is off.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // World-space box around the shape.
  virtual Bounds bounds() const = 0;
  // Enabled and its object active in the hierarchy.
  bool IsQueryable() const;

  // Every live collider in creation order.
  static const std::vector<Collider*>& All();

 protected:
  Collider();
  Collider(const Collider& other);
  // The shape against a ray (unit direction), ignoring the enabled state.
  virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
};

class BoxCollider : public Cloneable<BoxCollider, Collider> {
 public:
  Vector3 center;
  Vector3 size = Vector3::one();
  Bounds bounds() const override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class SphereCollider : public Cloneable<SphereCollider, Collider> {
 public:
  Vector3 center;
  float radius = 0.5f;  // times the largest axis of the object's scale
  Bounds bounds() const override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2.f;  // end to end, caps included
  int direction = 1;   // axis: 0 x, 1 y, 2 z
  Bounds bounds() const override;

 protected:
  bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  // World segment ends and radius.
  void WorldShape(Vector3& a, Vector3& b, float& r) const;
};

}  // namespace engine

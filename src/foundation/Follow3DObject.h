#pragma once
// A UI element that stays over a 3D object: each frame (and when the target is set) its local
// position becomes the target's point on the "UIRoot" canvas plus `offset`. When the target is
// gone, or hidden while the stage is in battle, the element destroys its own object.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class Follow3DObject : public engine::Cloneable<Follow3DObject, engine::MonoBehaviour> {
 public:
  engine::Handle<engine::Transform> target;
  engine::Vector3 offset{-70.f, 130.f, 0.f};

  engine::Transform* Target() const { return target.Get(); }
  void SetTarget(engine::Transform* t);

  void Update() override { Place(); }

 private:
  void Place();
  engine::Vector3 AimPoint();
};

}  // namespace game

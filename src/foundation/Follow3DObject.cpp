/*
 * Puts the element at its target's canvas point plus the offset, or destroys its object when there
 * is nothing left to follow.
 */
#include "foundation/Follow3DObject.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/BattleLink.h"
#include "foundation/CameraUtil.h"

namespace game {

void Follow3DObject::SetTarget(engine::Transform* t) {
  target = t;
  Place();
}

engine::Vector3 Follow3DObject::AimPoint() {
  bool gone = !target.IsAliveAndNotPending();
  if (gone || (BattleLink::InBattle() && !target->gameObject()->activeInHierarchy())) {
    engine::Destroy(gameObject());
    return {};
  }
  engine::GameObject* root = engine::GameObject::Find("UIRoot", true);
  engine::Vector3 p =
      CameraUtil::WorldToScreenPoint(root ? root->transform() : nullptr, target->position());
  return {p.x + offset.x, p.y + offset.y, p.z + offset.z};
}

void Follow3DObject::Place() {
  // AimPoint may already have asked for the destruction, and further calls can come before it
  // happens; they must not aim again.
  if (IsPendingDestroy() || gameObject()->IsPendingDestroy()) return;
  transform()->SetLocalPosition(AimPoint());
}

}  // namespace game

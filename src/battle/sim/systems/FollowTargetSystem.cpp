#include "battle/sim/systems/FollowTargetSystem.h"

#include <optional>

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"
#include "config/ConfigRecords.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

using engine::Vector3;

namespace {

// Past the aim point: the way left points back along the flight.
constexpr float kPassedDegrees = 170.f;

// World position of the unit view's anchor, or of the view itself when it has no such anchor.
Vector3 AnchorOrSelf(IBattleField* field, const GameEntity& unit, engine::Component* view,
                     int anchor) {
  if (field)
    if (auto p = field->GetAnchorPos(unit.componentsBaseViewComp()->View, anchor)) return *p;
  return view->transform()->position();
}

// Where a projectile aims at a unit: its view's anchor 0; without a view, its position.
std::optional<Vector3> AimAt(IBattleField* field, const GameEntity& target) {
  if (engine::Component* view = ViewCompEx::GetView(target))
    return AnchorOrSelf(field, target, view, 0);
  if (const auto* pos = target.componentsTransformPosComp()) return pos->Value;
  return std::nullopt;
}

}  // namespace

FollowTargetSystem::FollowTargetSystem(Contexts& contexts)
    : _contexts(contexts),
      _group(contexts.game.GetGroup(
          GameMatcher::AllOf({GameMatcher::ComponentsTransformFollowTargetComp(),
                              GameMatcher::ComponentsBaseViewComp()}))) {}

void FollowTargetSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  IBattleField* field = IBattleField::Get();
  for (const GameEntity& e : _group.GetEntities()) {
    if (!GameEntityEx::IsValid(e)) continue;  // being destroyed
    engine::Component* view = ViewCompEx::GetView(e);
    if (!view) continue;
    const auto& follow = *e.componentsTransformFollowTargetComp();

    GameEntity target;
    Vector3 aim = follow.TargetPos;
    if (follow.TargetID >= 0) {
      target =
          ContextsExtensions::GetEntityWithComponentsBaseIdComp(_contexts.game, follow.TargetID);
      std::optional<Vector3> at;
      if (GameEntityEx::IsValid(target)) at = AimAt(field, target);
      if (!at) {  // the target is gone: no hit effect
        e.isComponentsBaseDestroyFlag(true);
        continue;
      }
      aim = *at;
    }

    engine::Transform* tf = view->transform();
    if (!view->gameObject()->activeSelf()) view->gameObject()->SetActive(true);
    const Vector3 dir = (aim - tf->position()).normalized();
    // On the aim point already (launched there, or landed on it exactly last run): arrived.
    bool arrived = dir == Vector3::zero();
    if (!arrived) {
      tf->SetForward(dir);
      tf->SetPosition(tf->position() + dir * (follow.SpeedMove * dt));
      const Vector3 rest = aim - tf->position();
      arrived = rest.normalized() == Vector3::zero() ||
                Vector3::Angle(tf->forward(), rest) > kPassedDegrees;
    }
    if (!arrived) continue;

    tf->SetPosition(aim);
    if (follow.HitEffect != 0 && field) {
      Vector3 at = aim;
      if (engine::Component* targetView =
              GameEntityEx::IsValid(target) ? ViewCompEx::GetView(target) : nullptr) {
        const auto* row = EntityData_EffectCfgMgr::Instance().GetDataById(follow.HitEffect);
        at = AnchorOrSelf(field, target, targetView, row ? row->Position : -1);
      }
      field->CreateEffects(follow.HitEffect, at, 1.f);
    }
    e.isComponentsBaseDestroyFlag(true);
  }
}

}  // namespace game

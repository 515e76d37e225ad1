/*
 * Moves each projectile's view along an arc worked out afresh every frame from the stored start
 * and aim points, with a fall term that grows in SpeedMove. The entity only carries the arc data;
 * the view's transform holds the current position. Once the view drops below the aim height, the
 * hit effect is shown there and the entity is flagged for destruction.
 */
#include "battle/sim/systems/ParabolicFollowTargetSystem.h"

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

using engine::Vector3;

ParabolicFollowTargetSystem::ParabolicFollowTargetSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(
          GameMatcher::AllOf({GameMatcher::ComponentsTransformParabolicFollowTargetComp(),
                              GameMatcher::ComponentsBaseViewComp()}))) {}

// The arc is fixed at launch: the target is not looked at during the flight.
void ParabolicFollowTargetSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  IBattleField* field = IBattleField::Get();
  for (const GameEntity& e : _group.GetEntities()) {
    auto& arc = *e.componentsTransformParabolicFollowTargetComp();
    const Vector3 s = arc.SelfPos;
    const Vector3 t = arc.TargetPos;
    // The upward part offsets gravity over the flight time: for points at equal height it is 0 /
    // 0.5 + 0.5 * 75 = 37.5 units per second.
    const Vector3 launch{(t.x - s.x) / time, (t.y - s.y) / time + time * (g * -0.5f),
                         (t.z - s.z) / time};
    arc.SpeedMove += dt * 1.1f;
    const Vector3 step = launch * dt + Vector3{0.f, arc.SpeedMove * g * dt, 0.f};

    if (!GameEntityEx::IsValid(e)) continue;  // being destroyed
    engine::Component* view = ViewCompEx::GetView(e);
    if (!view) continue;
    engine::Transform* tf = view->transform();
    if (!view->gameObject()->activeSelf()) view->gameObject()->SetActive(true);
    tf->SetPosition(tf->position() + step);
    if (step != Vector3::zero()) tf->SetForward(step);
    if (t.y <= tf->position().y) continue;

    // Come down below the aim point.
    if (arc.HitEffect != 0 && field) field->CreateEffects(arc.HitEffect, t, 1.f);
    e.isComponentsBaseDestroyFlag(true);
  }
}

}  // namespace game

/*
 * Shifts each view by look direction times speed times frame time. Only the view's transform is
 * written; the recorded position component is left alone here.
 */
#include "battle/sim/systems/MoveSystem.h"

#include "battle/sim/GameMatcher.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/core/Time.h"

namespace game {

using engine::Vector3;

MoveSystem::MoveSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::AllOf({GameMatcher::ComponentsTransformVelComp(),
                                                        GameMatcher::ComponentsTransformRotComp(),
                                                        GameMatcher::ComponentsBaseViewComp()}))) {}

// An entity on a straight move is left to that move.
void MoveSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  for (const GameEntity& e : _group.GetEntities()) {
    if (e.hasComponentsTransformLerpDestComp()) continue;
    // The direction is not normalised here, so its length scales the step: length 1, speed 3 and
    // 0.02 seconds give 0.06 units.
    const Vector3 delta =
        e.componentsTransformRotComp()->LookDir * (e.componentsTransformVelComp()->Value * dt);
    // A unit standing still costs no view lookup or transform write.
    if (delta == Vector3::zero()) continue;
    if (engine::Component* view = ViewCompEx::GetView(e))
      view->transform()->SetPosition(view->transform()->position() + delta);
  }
}

}  // namespace game

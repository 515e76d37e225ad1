#include "battle/sim/systems/LerpToDestSystem.h"

#include "battle/sim/GameMatcher.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/core/Time.h"

namespace game {

using engine::Vector3;

LerpToDestSystem::LerpToDestSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(
          GameMatcher::AllOf({GameMatcher::ComponentsTransformPosComp(),
                              GameMatcher::ComponentsTransformLerpDestComp()}))) {}

// Each step starts from the recorded position; within 1 unit of the destination the view
// snaps onto it and the move is finished (removed at clean-up).
void LerpToDestSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  for (const GameEntity& e : _group.GetEntities()) {
    engine::Component* view = ViewCompEx::GetView(e);
    if (!view) continue;
    const auto& move = *e.componentsTransformLerpDestComp();
    const Vector3 from = e.componentsTransformPosComp()->Value;
    if ((from - move.Dest).sqrMagnitude() > 1.f) {
      view->transform()->SetPosition(Vector3::MoveTowards(from, move.Dest, move.Speed * dt));
      continue;
    }
    view->transform()->SetPosition(move.Dest);
    e.ReplaceComponentsTransformLerpDestComp(move.Start, move.Dest, move.Speed, true);
  }
}

}  // namespace game

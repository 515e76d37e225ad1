#include "battle/sim/systems/RotationSystem.h"

#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"

namespace game {

using engine::Vector3;

RotationSystem::RotationSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsTransformRotComp(), GameMatcher::ComponentsBaseViewComp()}))) {}

// A zero direction, or one straight up or down, keeps the current rotation; a unit standing
// on its vehicle does not turn.
void RotationSystem::Execute() {
  IBattleField* field = IBattleField::Get();
  for (const GameEntity& e : _group.GetEntities()) {
    const Vector3 dir = e.componentsTransformRotComp()->LookDir;
    const Vector3 flat{dir.x, 0.f, dir.z};
    if (flat == Vector3::zero()) continue;
    engine::Component* view = ViewCompEx::GetView(e);
    if (!view || (field && field->IsOnVehical(e.componentsBaseViewComp()->View))) continue;
    view->transform()->SetForward(flat);
  }
}

}  // namespace game

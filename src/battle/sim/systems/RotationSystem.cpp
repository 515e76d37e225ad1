#include "battle/sim/systems/RotationSystem.h"

#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/scene/Transform.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

RotationSystem::RotationSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsTransformRotComp(), GameMatcher::ComponentsBaseViewComp()}))) {}

// A zero direction, or one straight up or down, keeps the current rotation; a unit standing
// on its vehicle does not turn. Turning a view again to the direction it was last turned to,
// while nothing else has turned it, would give it the rotation it has: that is skipped.
void RotationSystem::Execute() {
  IBattleField* field = IBattleField::Get();
  for (const GameEntity& e : _group.GetEntities()) {
    const Vector3 dir = e.componentsTransformRotComp()->LookDir;
    const Vector3 flat{dir.x, 0.f, dir.z};
    if (flat == Vector3::zero()) continue;
    engine::Component* view = ViewCompEx::GetView(e);
    if (!view) continue;
    engine::Transform* tf = view->transform();
    const engine::ecs::Entity h = e.handle();
    if (_turns.size() <= h.index) _turns.resize(h.index + 1);
    Turn& turn = _turns[h.index];
    // Either way the view is left as it is.
    if (turn.set && turn.version == h.version && Same(turn.dir, flat) &&
        Same(turn.rotation, tf->rotation()))
      continue;
    if (field && field->IsOnVehical(e.componentsBaseViewComp()->View)) continue;
    tf->SetForward(flat);
    turn = {h.version, flat, tf->rotation(), true};
  }
}

}  // namespace game

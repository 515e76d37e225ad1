/*
 * Stores the speed first and sends it second, so a handler that reads the component on the event
 * finds the new value.
 */
#include "battle/sim/ChangeVelCompEx.h"

#include "battle/sim/IBattleField.h"
#include "foundation/EventPayloads.h"
#include "foundation/GlobalEvent.h"

namespace game {

const GameEntity& ChangeVelCompEx::ChangeVel(const GameEntity& entity, float value) {
  if (!entity) return entity;
  entity.ReplaceComponentsTransformVelComp(value);
  // Without a battle host the speed is still stored, just not announced.
  if (IBattleField* field = IBattleField::Get())
    field->Send(GlobalEvent::ChangeVel, ChangeVelData{entity.handle(), value});
  return entity;
}

}  // namespace game

#pragma once
#include "battle/sim/GameEntity.h"

namespace game {

struct GameEntityEx {
  // A live entity with an id that is neither flagged for destruction nor dead. Every system
  // tests a looked-up entity with it before use.
  static bool IsValid(const GameEntity& entity) {
    return entity.isEnabled() && entity.hasComponentsBaseIdComp() &&
           !entity.isComponentsBaseDestroyFlag() && !entity.isSystemsBattleDeadFlag();
  }
};

}  // namespace game

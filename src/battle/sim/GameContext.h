#pragma once
// The game context: every entity of a battle (units, blocks, cars, projectiles and effects,
// damage events, blink tokens, the air strike's caster), context name "Game".
#include <vector>

#include "battle/sim/GameEntity.h"
#include "engine/ecs/Context.h"
#include "engine/ecs/Group.h"
#include "engine/ecs/Matcher.h"

namespace game {

using GameGroup = engine::ecs::GroupOf<GameEntity>;

class GameContext : public engine::ecs::Context {
 public:
  GameContext();

  GameEntity CreateEntity() { return GameEntity(this, Context::CreateEntity()); }
  GameGroup GetGroup(const engine::ecs::Matcher& matcher) {
    return GameGroup(Context::GetGroup(matcher));
  }
  // Every live entity in creation order.
  void GetEntities(std::vector<GameEntity>& out);
};

}  // namespace game

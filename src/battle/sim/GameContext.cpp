/*
 * Sets the context up with the component table and lists its entities as GameEntity values.
 */
#include "battle/sim/GameContext.h"

namespace game {

GameContext::GameContext() : Context("Game", GameComponentsLookup::Infos(), 0) {}

// The base class delivers bare handles; each is paired with this context. Earlier content of out
// is dropped.
void GameContext::GetEntities(std::vector<GameEntity>& out) {
  std::vector<engine::ecs::Entity> handles;
  Context::GetEntities(handles);
  out.clear();
  for (engine::ecs::Entity h : handles) out.emplace_back(this, h);
}

}  // namespace game

#pragma once
// Matchers of the game context: one per component (all-of that component, made on first use
// and kept), GameMatcher::ComponentsBattleStatsComp(), and the all-of / any-of forms.
#include <initializer_list>

#include "battle/sim/GameComponentsLookup.h"
#include "engine/ecs/Generate.h"
#include "engine/ecs/Matcher.h"

namespace game {

struct GameMatcher {
  using Lookup = GameComponentsLookup;
  ECS_MATCHERS(GAME_COMPONENTS)

  static engine::ecs::Matcher AllOf(std::initializer_list<int> indices) {
    return engine::ecs::Matcher::AllOf(indices);
  }
  static engine::ecs::Matcher AllOf(std::initializer_list<engine::ecs::Matcher> matchers) {
    return engine::ecs::Matcher::AllOf(matchers);
  }
  static engine::ecs::Matcher AnyOf(std::initializer_list<int> indices) {
    return engine::ecs::Matcher::AnyOf(indices);
  }
  static engine::ecs::Matcher AnyOf(std::initializer_list<engine::ecs::Matcher> matchers) {
    return engine::ecs::Matcher::AnyOf(matchers);
  }
};

}  // namespace game

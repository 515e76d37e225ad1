/*
 * Expands the one component list into names, types and table. All three follow its line order, so
 * one index means the same component in each.
 */
#include "battle/sim/GameComponentsLookup.h"

namespace game {

const std::array<std::string_view, GameComponentsLookup::TotalComponents>
    GameComponentsLookup::componentNames = ECS_COMPONENT_NAMES(GAME_COMPONENTS);

const std::array<const std::type_info*, GameComponentsLookup::TotalComponents>
    GameComponentsLookup::componentTypes = ECS_COMPONENT_TYPES(GAME_COMPONENTS);

std::vector<engine::ecs::ComponentInfo> GameComponentsLookup::Infos() {
  return ECS_COMPONENT_INFOS(GAME_COMPONENTS);
}

}  // namespace game

#pragma once
// What the battle needs of a unit's model in the asset catalogue: a model that a Hero or Soldier
// row names for its units (Model, EnemyModel) has a "die" clip with an "end" event, at which a
// dying unit's view takes it out of the battle.
#include <optional>
#include <string>

#include "engine/res/AssetCatalogue.h"

namespace game {

struct UnitModelCheck {
  // Why the model cannot be a unit's; nothing for a fit model and for any other model.
  static std::optional<std::string> Check(const engine::ModelAsset& model);
  // Makes it the check of every catalogue loaded from now on (once the tables are loaded).
  static void Register();
};

}  // namespace game

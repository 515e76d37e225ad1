/*
 * Accepts or rejects a catalogue model by looking its name up in the hero and soldier tables, then
 * inspecting its "die" clip. Register installs Check as the catalogue's hook.
 */
#include "battle/sim/UnitModelCheck.h"

#include <algorithm>

#include "config/ConfigRecords.h"

namespace game {
namespace {

template <class Mgr>
bool NamesModel(const Mgr& table, const std::string& lower) {
  // Walks the whole table, as a model may be named in either of two columns. Both sides go through
  // Lower, so the comparison uses one form of the name.
  return std::any_of(table.Dict().begin(), table.Dict().end(), [&](const auto& entry) {
    const auto& row = entry.second;
    return engine::AssetCatalogue::Lower(row.Model) == lower ||
           engine::AssetCatalogue::Lower(row.EnemyModel) == lower;
  });
}

}  // namespace

std::optional<std::string> UnitModelCheck::Check(const engine::ModelAsset& model) {
  const std::string lower = engine::AssetCatalogue::Lower(model.name);
  if (!NamesModel(EntityData_HeroCfgMgr::Instance(), lower) &&
      !NamesModel(EntityData_SoldierCfgMgr::Instance(), lower))
    return std::nullopt;
  // Only models named by a row get this far; others have already passed.
  const engine::AnimClipData* die = model.FindClip("die");
  if (!die) return "a unit's model needs a \"die\" clip";
  const bool ends = std::any_of(die->events.begin(), die->events.end(),
                                [](const engine::AnimEventData& e) { return e.name == "end"; });
  if (!ends) return "the \"die\" clip of a unit's model needs an \"end\" event";
  return std::nullopt;
}

void UnitModelCheck::Register() { engine::AssetCatalogue::SetModelCheck(&UnitModelCheck::Check); }

}  // namespace game

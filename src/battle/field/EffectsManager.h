#pragma once
// Effect views made from rows of the effect table: timed effects at a point, on a unit or under
// a parent, and missiles that fly from a unit or a point to a target as battle entities. A
// missing row, or a row the player's effect switch turns off, makes nothing.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/EffectView.h"
#include "battle/field/PlayerView.h"
#include "battle/sim/Contexts.h"
#include "config/ConfigRecords.h"
#include "engine/core/Math.h"
#include "foundation/Singleton.h"

namespace game::Manager {

class EffectsManager : public Singleton<EffectsManager> {
 public:
  // Views spawned by PreloadEffect, with their asset names, for the caller to recycle.
  using PreloadList = std::vector<std::pair<engine::Handle<Base::View>, std::string>>;

  // A timed effect at `pos` (local to its pool's holder, which sits at the pool manager's
  // origin).
  void CreateEffects(int id, engine::Vector3 pos, float effectduration);
  // A timed effect fixed to the unit's anchor that the row names (the unit itself when that
  // anchor is missing); false when none was made.
  bool CreateEffects(int id, PlayerView* pv, EffectView** effect, float effectduration);
  // A missile from the unit to the target entity.
  void CreateEffects(Contexts& contexts, int id, PlayerView* view, int targetId, float movespeed);
  // A missile from `pos` towards `endpos` with no target entity.
  void CreateEffects(Contexts& contexts, int id, engine::Vector3 pos, engine::Vector3 endpos,
                     float movespeed);
  // A timed effect under `father` at the world position `pos`.
  void CreateEffects(int id, engine::Vector3 pos, engine::Transform* father, float effectduration);
  // A view of the row's asset straight from its pool, with no lifetime and no switch check;
  // null when the row is missing.
  Base::View* CreateEffect(int id);
  // Spawns one hidden view of the row's allowed asset and lists it unless listed already.
  void PreloadEffect(int id, PreloadList& preLoadDic);

  // The row's asset name, or none when the effect switch turns the row off.
  static std::optional<std::string> GetTABName(const EntityData_EffectCfg& row);

 private:
  // A view of the row's allowed asset that is an effect view; null otherwise.
  EffectView* Make(const EntityData_EffectCfg* row);
  // Make, then start its lifetime.
  EffectView* MakeTimed(int id, float effectduration);
  // A missile entity from the unit's anchor (or `pos` without a unit) to the target, or towards
  // `endpos` for a straight one.
  void SetEffects(Contexts& contexts, int id, PlayerView* view, engine::Vector3 pos,
                  engine::Vector3 endpos, int targetId, float movespeed);
};

}  // namespace game::Manager

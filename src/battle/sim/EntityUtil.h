#pragma once
// Building a unit's timers, attack and skill slots, stats and links from the configuration.
#include <span>

#include "battle/sim/CfgData.h"
#include "battle/sim/GameEntity.h"
#include "config/OrderedDict.h"

namespace game {

struct EntityUtil {
  // Ceiling of attack, defence and hit points.
  static constexpr float StatMaxValue = 2100000000.f;

  // Gives the unit its timers, attack skill (AtkComp), active skills (SkillComp, only with two
  // slots or more), 27 stats with its passive skills, and its parent and car links; a flyer
  // leaves its truck and gets no links. Level and star rows come from the battle field.
  static const GameEntity& AddStats(const GameEntity& gameEntity, const CfgData& data,
                                    int parentEntityID, int carId);
  // TimerComp with every timer at 0.
  static const GameEntity& AddTimer(const GameEntity& entity);
  // Adds each stat of upArr times level onto attrs (27 stats), with each stat's clamp; keys
  // outside the stats are ignored.
  static void AddAttr(const OrderedDict<int, float>& upArr, int level, std::span<float> attrs);
};

}  // namespace game

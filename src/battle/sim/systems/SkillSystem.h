#pragma once
// Units wait for their start delay, pick targets, walk, attack and cast skills.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "engine/ecs/Systems.h"

namespace game {

class SkillSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit SkillSystem(Contexts& contexts)
      : _contexts(contexts),
        _skillGroup(contexts.game.GetGroup(GameMatcher::AnyOf(
            {GameMatcher::ComponentsBattleAtkComp(), GameMatcher::ComponentsBattleSkillComp()}))),
        _enemyGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsTagEnemyTag(), GameMatcher::ComponentsBattleStatsComp()}))),
        _playerGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsTagPlayerTag(), GameMatcher::ComponentsBattleStatsComp()}))) {}

  void Execute() override {
    if (CurrentStageState() != StageState::Battle) return;
    // Targeting, attacks and skills come with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _skillGroup;
  GameGroup _enemyGroup;
  GameGroup _playerGroup;
};

}  // namespace game

#pragma once
// Applies the queued hit point changes of each unit and decides death. A dead unit leaves the
// battle when its view's "die" animation ends; one that is still there kDeadTimeout seconds of
// battle time after it died (a view that never ends the animation) is flagged for destruction.
#include <span>
#include <unordered_map>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class HpSystem : public GameReactiveSystem<HpSystem> {
 public:
  // Seconds of game time in Battle: the units' "die" clips last about one.
  static constexpr float kDeadTimeout = 5.f;

  explicit HpSystem(Contexts& contexts);

  // The queued changes, then the dead that have outstayed the time-out.
  void Execute() override;
  bool Filter(const GameEntity& entity) { return entity.hasComponentsBattleStatsComp(); }
  // Hit points plus every change of the run, within 0 and the maximum: at 0 the unit is
  // flagged for destruction, else a hero's hit point bar shows the new value.
  void ExecuteOn(std::span<const GameEntity> entities);

 private:
  void RemoveOverdueDead();

  GameGroup _deadGroup;
  std::unordered_map<engine::ecs::Entity, float> _deadFor;  // seconds dead in Battle
};

}  // namespace game

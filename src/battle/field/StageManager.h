#pragma once
// The stage state machine: holds the state every battle part reads, and while the fight runs
// counts both sides each frame, declares defeat (also when both sides are empty) or victory,
// keeps the battle screen's army counts and repeats the attack sound every 7 s. A side found
// empty starts the cheer at once (state Cheer, units play "win", the battle screen closes, the
// kills feed the daily quests); a victory advances and saves the stage at once. 1000 ms (real)
// later the state is Result and the victory or defeat screen opens; 1000 ms after that the
// battle ends, unless it was ended and another begun in between. A first defeat stores its
// stage under "first_fail".
//
// A scene component of the "GameManager" template; a newer one destroys the older one's object.
#include <cstdint>

#include "battle/sim/BattleEnums.h"
#include "battle/sim/GameContext.h"
#include "engine/script/MonoBehaviour.h"

namespace game::Manager {

class StageManager : public engine::Cloneable<StageManager, engine::MonoBehaviour> {
 public:
  StageManager() = default;
  StageManager(const StageManager& other);
  ~StageManager() override;

  // The current stage manager, or null.
  static StageManager* Instance();

  // The fight starts: state Battle, the groups taken, the battle screen opened with both
  // army sizes, the host's systems restarted, the attack sound played.
  void Battle();

  StageState State = StageState::None;

  // Seconds of scaled time since the last attack sound (counted only in Battle).
  float time = 0.f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Victory();
  void Fail();
  void BattleEnd();
  // The waits of both ends, after BattleEnd and the sound: the result screen, then the end of
  // the battle numbered `battle` when it is still the host's current one.
  engine::Task Finish(bool victory, std::uint32_t battle);
  int EnemyDeaths() const;

  GameGroup _playerGroup, _enemyGroup;
  int _startEnemyCnt = 0;
};

}  // namespace game::Manager

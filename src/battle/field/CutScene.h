#pragma once
// The cut scene before a fight: the arrange view's camera gives way to the third battle camera
// after 0.4 s, and 1.3 s later the fight starts (scaled time). It also chooses the battle camera
// as blocks are lost.
#include <vector>

#include "battle/sim/GameContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class CutScene : public engine::Cloneable<CutScene, engine::MonoBehaviour> {
 public:
  // The cut scene of the battle half (the latest made); null when there is none.
  static CutScene* Instance();

  std::vector<engine::Handle<engine::GameObject>> cameras;  // the battle's virtual cameras
  engine::Handle<engine::GameObject> InitCamera;            // the arrange view's camera
  bool isStart = false;
  float camSec = 0.4f;
  float cutSec = 1.3f;
  float durTime = 2.f;
  float pastTime = 0.f;

  void ResetCam();
  void StartCutScene();
  void ActiveCam(int index);
  // The camera of the farthest occupied column among the blocks still standing.
  void ResetBattleCam(const GameGroup& playerBlocks, const GameGroup& enemyBlocks);
  // The column index ResetBattleCam picks.
  static int BattleCamIndex(const GameGroup& playerBlocks, const GameGroup& enemyBlocks);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayAnim();
};

}  // namespace game

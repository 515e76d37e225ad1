/*
 * Hands the view from the arrange camera to the battle cameras and then starts the fight.
 * StartCutScene sets the scenery rolling and runs PlayAnim, which holds isStart true until the
 * fight has been asked for. ActiveCam only switches a camera on; ResetCam is what switches them
 * all off and brings the first view back.
 */
#include "battle/field/CutScene.h"

#include <algorithm>

#include "battle/field/ITeamController.h"
#include "battle/field/SceneBackward.h"
#include "battle/field/SceneInstance.h"
#include "battle/sim/GameEntityEx.h"

namespace game {
namespace {
using Kept = SceneInstance<CutScene, KeepInstance::Latest>;

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

CutScene* CutScene::Instance() { return Kept::Get(); }

void CutScene::Awake() { Kept::Made(this); }

void CutScene::OnDestroy() { Kept::Destroyed(this); }

void CutScene::ResetCam() {
  SetShown(InitCamera, true);
  for (const auto& cam : cameras) SetShown(cam, false);
}

void CutScene::StartCutScene() {
  if (SceneBackward* scenery = SceneBackward::instance()) scenery->StartRoll();
  isStart = true;
  StartCoroutine(PlayAnim());
}

engine::Routine CutScene::PlayAnim() {
  co_await engine::WaitForSeconds(camSec);
  SetShown(InitCamera, false);
  ActiveCam(2);
  co_await engine::WaitForSeconds(cutSec);
  if (ITeamController* board = ITeamController::Get()) board->StartFight();
  isStart = false;
}

// An index outside the list is ignored.
void CutScene::ActiveCam(int index) {
  if (index >= 0 && index < static_cast<int>(cameras.size())) SetShown(cameras[index], true);
}

// The column is PosIdx modulo 3, and the largest one over both sides wins: valid blocks at 1 and 5
// give columns 1 and 2, so the result is 2. With no valid block it is 0.
int CutScene::BattleCamIndex(const GameGroup& playerBlocks, const GameGroup& enemyBlocks) {
  int index = 0;
  for (const GameGroup* side : {&enemyBlocks, &playerBlocks}) {
    if (!side->group()) continue;
    for (const GameEntity& block : side->GetEntities())
      if (GameEntityEx::IsValid(block))
        index = std::max(index, block.componentsBattleVehicalComp()->PosIdx % 3);
  }
  return index;
}

void CutScene::ResetBattleCam(const GameGroup& playerBlocks, const GameGroup& enemyBlocks) {
  ActiveCam(BattleCamIndex(playerBlocks, enemyBlocks));
}

}  // namespace game

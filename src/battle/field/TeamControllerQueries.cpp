// The board controller's parts that need neither the drag models nor the convoys: battle
// anchors, army size of the formation, level-up persons, the enemy preview, the fight-start
// hero list and the board view restored after a battle.
#include <algorithm>

#include "battle/field/EnemyBackward.h"
#include "battle/field/SceneBackward.h"
#include "battle/field/SpeedLine.h"
#include "battle/field/StageRows.h"
#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {
using engine::Vector3;

// A missing parent or an index outside the children gives the origin, which callers cannot tell
// from an anchor that really stands there.
Vector3 ChildPos(const engine::Transform* parent, int index) {
  if (!parent || index < 0 || index >= parent->childCount()) return Vector3{};
  return parent->GetChild(index)->position();
}
}  // namespace

// Static state: one value shared by all board instances, so it is not reset when a new board is
// created.
SoldierCard* TeamController::CurrentCard = nullptr;
int TeamController::TabState = 2;

// Uses find so that asking for an unknown id adds no entry to the map. Null is also returned for
// an entry whose handle has no object.
Team* TeamController::GetTeam(int teamId) const {
  auto it = teamDic.find(teamId);
  return it == teamDic.end() ? nullptr : it->second.Get();
}

Vector3 TeamController::GetSelfPosByTeamId(int teamId) {
  return ChildPos(transform()->Find(kMyTeamPos), teamId);
}

Vector3 TeamController::GetEnemyPosByTeamId(int teamId) {
  return ChildPos(LastEnemyPos.Get(), teamId);
}

bool TeamController::GetGridPosById(int teamId, int gridId, Vector3& pos) const {
  pos = Vector3{};
  Team* team = GetTeam(teamId);
  return team && team->TryGetWorldPosByGridId(gridId, pos);
}

// Sums every truck of platformList without the IsLocked test that the marker builders make.
int TeamController::GetSelfSoldierCount() const {
  int count = 0;
  for (const TeamGroup& truck : GameDataMgr::Instance().PlatformData().platformList)
    count += truck.GetSoldierCount();
  return count;
}

// Level 1 is one person by rule and needs no table row. For other levels a missing row returns
// false and leaves peopleNum at 1.
bool TeamController::GetLevelUpDataById(int relateid, int level, int& peopleNum) {
  peopleNum = 1;
  if (level == 1) return true;
  const EntityData_SoldierLevelUpCfg* row = GameDataMgr::GetSoldierLevelUpData(relateid, level);
  if (!row) return false;
  peopleNum = row->Number;
  return true;
}

// An entry counts as an enemy only when it is above 0; an index past a short list counts as empty,
// so callers need not check the length.
bool TeamController::hasEnemy(int idx, const std::vector<std::int32_t>& list) {
  if (idx < 0 || idx >= static_cast<int>(list.size())) return false;
  return list[static_cast<std::size_t>(idx)] > 0;
}

// The list is read as two rows of three, so entries c and c + 3 share column c. Later columns
// overwrite earlier ones: {5, 0, 0, 0, 7, 0} sets 0, then 1 through entry 4, and returns 1. An
// empty list gives 0. The result stays within 0 to 2, which GetEnemyRenderTexture uses as an index
// into _enemyCamPos.
int TeamController::EnemyCamColumn(const std::vector<std::int32_t>& convoys) {
  int column = 0;
  for (int c = 0; c < 3; ++c)
    if (hasEnemy(c, convoys) || hasEnemy(c + 3, convoys)) column = c;
  return column;
}

engine::RenderTexturePtr TeamController::GetEnemyRenderTexture(int width, int height) {
  const EntityData_StageCfg* stage =
      StageRows::ForStage(GameDataMgr::Instance().PlayerData().Stage());
  const int column = stage ? EnemyCamColumn(stage->Enemy_Team) : 0;
  // The preview shown before is let go: one temporary at a time.
  ReleaseEnemyRenderTexture();
  enemyTexture_ = engine::RenderTexture::GetTemporary(width, height, 32);
  // Without a camera the texture is still returned, but nothing is drawn into it here. With one,
  // the camera stays active until someone switches it off, as UIPreviewEnemyLayer does on closing.
  if (enemyCamera) {
    enemyCamera->gameObject()->SetActive(true);
    enemyCamera->transform()->SetLocalPosition(_enemyCamPos[static_cast<std::size_t>(column)]);
    enemyCamera->SetTargetTexture(enemyTexture_);
  }
  return enemyTexture_;
}

void TeamController::ReleaseEnemyRenderTexture() {
  if (!enemyTexture_) return;
  // The camera is detached before the texture goes back, or it would keep rendering into a
  // temporary that may be handed out again. A camera that already has another target is left
  // alone.
  if (enemyCamera && enemyCamera->targetTexture() == enemyTexture_)
    enemyCamera->SetTargetTexture(nullptr);
  engine::RenderTexture::ReleaseTemporary(enemyTexture_);
  enemyTexture_.reset();
}

std::string TeamController::LogHeroesJson(const std::vector<LogHeroSturct>& heroes) {
  std::string out = "[";
  for (const LogHeroSturct& h : heroes) {
    // The opening bracket alone is one character, so a longer string means that an object has been
    // written and a comma is due. An empty list gives "[]".
    if (out.size() > 1) out += ',';
    out += "{\"ID\":" + std::to_string(h.ID) + ",\"Level\":" + std::to_string(h.Level) +
           ",\"Star\":" + std::to_string(h.Star) + "}";
  }
  return out + "]";
}

void TeamController::Restart() {
  // The arrange view's camera is the cut scene's first camera.
  CutScene* cut = cutScene ? cutScene.Get() : CutScene::Instance();
  // The camera and the three scene parts below are each tested on their own, so one that is absent
  // does not stop the others from being reset.
  if (cut && cut->InitCamera) cut->InitCamera->SetActive(true);
  if (EnemyBackward* enemy = EnemyBackward::instance()) enemy->ResetPos();
  if (SceneBackward* scenery = SceneBackward::instance()) scenery->ResetPos();
  if (SpeedLine* lines = SpeedLine::instance()) lines->ShowLine(false);
}

}  // namespace game

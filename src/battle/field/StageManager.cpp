/*
 * Runs one fight from start to result. Battle takes both groups and sets the state that lets
 * Update work. Update reads the counts each frame and calls Victory or Fail, which share BattleEnd
 * and then start Finish. Finish does the delayed part as a coroutine and uses the battle's serial
 * number to notice that its fight is no longer the current one.
 */
#include "battle/field/StageManager.h"

#include <memory>

#include "battle/field/FieldServices.h"
#include "battle/field/GameManager.h"
#include "battle/field/SceneInstance.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"

namespace game::Manager {
namespace {

constexpr const char* kBattleLayer = "UIBattleLayer";
constexpr const char* kVictoryLayer = "UIVictoryLayer";
constexpr const char* kDefeatLayer = "UIDefeatLayer";
constexpr const char* kGuide = "UIGuide";
constexpr const char* kAttackSound = "bgm_battle_attack";
constexpr const char* kFirstFail = "first_fail";
constexpr float kAttackSoundEvery = 7.f;
constexpr int kResultWaitMs = 1000;

using Current = SceneInstance<StageManager, KeepInstance::Replace>;

}  // namespace

StageManager::StageManager(const StageManager& other) : Cloneable(other) {}

StageManager::~StageManager() = default;

StageManager* StageManager::Instance() { return Current::Get(); }

void StageManager::Awake() { Current::Made(this); }

void StageManager::Start() { State = StageState::Formation; }

void StageManager::OnDestroy() { Current::Destroyed(this); }

void StageManager::Battle() {
  State = StageState::Battle;
  _playerGroup = GameManager::GetGroup(ActorTeam::Player);
  _enemyGroup = GameManager::GetGroup(ActorTeam::Enemy);
  // Kept because the group only tells who is left: EnemyDeaths subtracts the current count from
  // this, so 20 at the start and 8 left make 12.
  _startEnemyCnt = _enemyGroup.count();
  auto data = std::make_shared<UIBattleLayerData>();
  data->armyTotalNum = _playerGroup.count();
  data->enemyTotalNum = _startEnemyCnt;
  engine::UIManager::OpenByName(kBattleLayer, data);
  if (GameManager* host = GameManager::Instance()) host->ReStart();
  engine::AudioManager::PlaySound(kAttackSound);
}

void StageManager::Update() {
  if (State != StageState::Battle) return;
  time += engine::Time::deltaTime();
  const int ourArmyNum = _playerGroup.count();
  const int enemyNum = _enemyGroup.count();
  if (ourArmyNum <= 0)
    Fail();
  else if (enemyNum <= 0)
    Victory();
  // The counts were read before the end was declared, so the frame that ends the fight still
  // passes on its final numbers if a screen is there.
  if (IBattleScreen* screen = IBattleScreen::Get()) screen->updateArmyNum(ourArmyNum, enemyNum);
  // The state is tested again because Fail or Victory may have changed it to Cheer just above, and
  // no attack sound should follow the end sound.
  if (time > kAttackSoundEvery && State == StageState::Battle) {
    engine::AudioManager::PlaySound(kAttackSound);
    time = 0.f;
  }
}

int StageManager::EnemyDeaths() const { return _startEnemyCnt - _enemyGroup.count(); }

void StageManager::BattleEnd() {
  // Leaving Battle makes Update return early from the next frame on, so a fight is ended and its
  // kills reported only once.
  State = StageState::Cheer;
  if (GameManager* host = GameManager::Instance()) host->Cheer();
  engine::UIManager::CloseByName(kBattleLayer);
  GameDataMgr::Instance().DailyQuestData().UpdateState(QuestType::KillSoldier, EnemyDeaths());
}

void StageManager::Victory() {
  {
    // The inner block closes this scope before the sound and the result routine, so the waits in
    // Finish are not part of it.
    GameDataMgr::SaveScope action;  // the kills, the stage and the passed stage in one write
    BattleEnd();
    PlayerDataInfo& player = GameDataMgr::Instance().PlayerData();
    player.SetStage(player.Stage() + 1);
    GameDataMgr::Instance().DailyQuestData().UpdateState(QuestType::PassStage, 1);
  }
  engine::AudioManager::PlaySound("fight_end_win");
  Finish(true, GameManager::BattleSerial());
}

void StageManager::Fail() {
  BattleEnd();
  engine::AudioManager::PlaySound("fight_end_lose");
  // The serial is read now, while this fight is the current one, and passed on for Finish to
  // compare after its waits.
  Finish(false, GameManager::BattleSerial());
}

engine::Task StageManager::Finish(bool victory, std::uint32_t battle) {
  co_await engine::Delay(kResultWaitMs, this);
  // A battle ended meanwhile (and perhaps another begun) gets no result screen and no end of
  // this routine's.
  const bool current = GameManager::BattleSerial() == battle;
  if (current) {
    State = StageState::Result;
    engine::UIManager::CloseByName(kGuide);
    if (victory) {
      auto data = std::make_shared<UIVictoryLayerData>();
      data->enemyDeathNum = EnemyDeaths();
      engine::UIManager::OpenByName(kVictoryLayer, data);
    } else {
      auto data = std::make_shared<UIDefeatLayerData>();
      data->enemyDeathNum = EnemyDeaths();
      engine::UIManager::OpenByName(kDefeatLayer, data);
    }
  }
  co_await engine::Delay(kResultWaitMs, this);
  // The serial is compared again because the battle can also change during the second wait. If
  // this fight was number 5 and the host is now at 6, End is not called, as it would hit the newer
  // fight.
  if (current && GameManager::BattleSerial() == battle)
    if (GameManager* host = GameManager::Instance()) host->End();
  // This does not depend on `current`: a defeat counts even if another battle has begun. Fail does
  // not advance the stage, and a stored value other than 0 keeps later defeats from overwriting
  // the first.
  if (!victory && engine::PlayerPrefs::GetInt(kFirstFail) == 0)
    engine::PlayerPrefs::SetInt(kFirstFail, GameDataMgr::Instance().PlayerData().Stage());
}

}  // namespace game::Manager

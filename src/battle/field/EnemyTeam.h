#pragma once
// One enemy convoy on the formation board, built from a convoy row: an optional hero on its own
// car (or the enemy's default car), and up to six soldier squads raised by the stage's level
// bonus. Models arrive through the view pools; at the fight start the convoy links them to the
// battle model. The same object carries the entity view that becomes the convoy's block view.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/BossMerge.h"
#include "battle/field/CarView.h"
#include "battle/field/View.h"
#include "battle/sim/CfgData.h"
#include "config/ConfigRecords.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"

namespace engine {
class Animator;
}

namespace game {

// What a convoy reads of the board that makes it: the formation templates (entry n - 1 holds
// the slots of a squad of n persons), whether the shelf view is on, and the number of persons
// of a soldier squad (false when the level has no level-up row).
struct ConvoyBoard {
  std::vector<engine::Handle<engine::GameObject>> soldierFormList;
  bool showShelter = false;
  std::function<bool(int relateId, int level, int& peopleNum)> levelUpData;
};

class EnemyTeam : public engine::Cloneable<EnemyTeam, engine::MonoBehaviour> {
 public:
  // The enemy's default car, for a convoy without a hero.
  static constexpr int kDefaultCarId = 20001;

  engine::Handle<engine::Transform> posListTransform;  // child k: the place of entry k
  engine::Handle<engine::Transform> gridContainer;
  engine::Handle<engine::Transform> carContainer;
  engine::Handle<engine::Transform> heroContainer;
  engine::Handle<engine::Animator> teamAnim;
  // Holds the enemy hero's hit point bar on the board overlay.
  engine::Handle<BossMerge> bossPrefab;

  std::map<int, std::vector<engine::Handle<Base::View>>> enemyDic;  // models of entry k
  std::map<int, CfgData> _enemyCfgs;                                // battle record of entry k
  engine::Handle<Base::View> car;
  engine::Handle<Base::View> hero;
  CfgData heroCfg;
  const EntityData_CarCfg* carCfg = nullptr;
  engine::Vector3 bosspos;

  EnemyTeam();
  // A copy has its own loader and no models.
  EnemyTeam(const EnemyTeam& other);
  ~EnemyTeam() override;

  // The board's pieces the squads read; set before Init.
  void SetBoard(ConvoyBoard board) { _board = std::move(board); }

  void Init(const EntityData_MotorcadeCfg& cfgData, int levelAdd);
  void SpawnHero(const EntityData_MotorcadeCfg& cfgData);
  void SpawnCar(int carId, bool withHero);
  void SpawnSoldier(const EntityData_MotorcadeCfg& cfgData, int levelAdd);

  // 1 for an arrived hero model plus every arrived soldier model.
  int GetSoldierCount() const;
  bool TryGetCar(CarView*& outCar) const;
  // Plays the named drive state when the animation component's object is active.
  void PlayAnim(const std::string& animName);
  void StopAnim();
  // Links the car, the hero and every squad to the battle model under EntityParentId.
  void StartFight();

  int EntityParentId() const { return _entityParentId; }
  void SetEntityParentId(int id) { _entityParentId = id; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Puts the hero on the car's "BossPos" once both have arrived.
  void SeatHero();

  ConvoyBoard _board;
  int _entityParentId = -1;
  bool _heroPending = false;
  std::unique_ptr<engine::ResLoader> _loader;
};

}  // namespace game

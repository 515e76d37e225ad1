#pragma once
// What the battle field needs of the screens and the board that later parts build, each
// registered by its owner while it lives: the battle screen (missile state, landing flag, army
// counts) and the formation board (the world positions of the six formation slots of each
// side). Until one is registered the field goes on without it: no missile state, no flag, no
// counts shown, and every slot at the origin. The data records of the screens that the stage
// manager opens by class come with them.
#include "battle/sim/RecruitSkillData.h"
#include "data/ServiceSlot.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"

namespace game {

struct EntityData_SoldierDrawCfg;

class IBattleScreen : public ServiceSlot<IBattleScreen> {
 public:
  virtual ~IBattleScreen() = default;
  virtual RecruitSkillData* GetRecruitSkillData() = 0;
  // Moves the landing flag over that world point.
  virtual void OnUpdateBattlePos(engine::Vector3 pos) = 0;
  // The two army counts of this frame.
  virtual void updateArmyNum(int ourArmyNum, int enemyNum) = 0;
};

class IFormationBoard : public ServiceSlot<IFormationBoard> {
 public:
  virtual ~IFormationBoard() = default;
  // World position of formation slot teamId (0 to 5) of the player's side or of the enemy's.
  virtual engine::Vector3 GetSelfPosByTeamId(int teamId) = 0;
  virtual engine::Vector3 GetEnemyPosByTeamId(int teamId) = 0;
};

// The arrange screen "UIBattleArrange", opened by name at the board's set-up: filled once the
// trucks and convoys stand.
class IArrangeScreen {
 public:
  virtual ~IArrangeScreen() = default;
  virtual void InitPanel() = 0;
};

// The cash draw screen "UIDrawCard" is opened with the draw tier and the top unlocked tier.
class UIDrawCardData : public engine::UIPanelData {
 public:
  const EntityData_SoldierDrawCfg* soldierDrawCfg = nullptr;
  const EntityData_SoldierDrawCfg* maxSoldierDrawCfg = nullptr;
};

// The lucky pick screen "UIDrawCardLucky" is opened with the top unlocked tier.
class UIDrawCardLuckyData : public engine::UIPanelData {
 public:
  const EntityData_SoldierDrawCfg* soldierDrawCfg = nullptr;
};

// The battle screen "UIBattleLayer" is opened with both army sizes.
class UIBattleLayerData : public engine::UIPanelData {
 public:
  int armyTotalNum = 0;
  int enemyTotalNum = 0;
};

// The victory screen "UIVictoryLayer" and the defeat screen "UIDefeatLayer" are opened with the
// number of enemies killed.
class UIVictoryLayerData : public engine::UIPanelData {
 public:
  int enemyDeathNum = 0;
};

class UIDefeatLayerData : public engine::UIPanelData {
 public:
  int enemyDeathNum = 0;
};

}  // namespace game

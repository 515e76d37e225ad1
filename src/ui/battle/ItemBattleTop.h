#pragma once
// The top strip of the arrange and battle screens: the stage, both army sizes and, during a
// fight, the cash earned by kills; on the arrange screen a button opens the enemy preview.
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class ItemBattleTop : public engine::Cloneable<ItemBattleTop, engine::UIItemBase> {
 public:
  static constexpr const char* kName = "ItemBattleTop";
  // Builds the strip's layout under `parent` and returns it.
  static ItemBattleTop* Build(engine::Transform* parent, engine::Vector2 pos);

  engine::Handle<engine::Text> TextLevel;
  engine::Handle<engine::Text> TextArmyNum;
  engine::Handle<engine::Text> TextEnemyNum;
  engine::Handle<engine::Text> TextMoney;
  engine::Handle<engine::Button> BtnWatch;
  int totalNum = 0;  // the enemy army size of the last OnInit
  int curMoney = 0;  // the cash shown

  // isBattleReady: the arrange screen (the preview button instead of the stage and the cash).
  void OnInit(int armyTotalNum, int enemyTotalNum, bool isBattleReady);
  // Both counts of this frame; the cash earned by the enemies killed since OnInit.
  void updateArmyNum(int ourArmyNum, int enemyNum);

 protected:
  // Binds the preview button once the strip is first active.
  void Start() override;
};

}  // namespace game

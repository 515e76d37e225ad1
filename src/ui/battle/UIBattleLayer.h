#pragma once
// The battle screen over the fight: the top strip with both army counts and the kill cash, the
// missile button with its charges, double speed, auto battle, pause and the landing flag. It
// owns the missile state that the air strike reads, and sets the game's time scale.
#include <memory>

#include "battle/field/FieldServices.h"
#include "battle/sim/RecruitSkillData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/ItemBattleTop.h"
#include "ui/battle/RecruitSkillItem.h"

namespace game {

class UIBattleLayer : public engine::UIPanel, public IBattleScreen {
 public:
  static constexpr const char* kName = "UIBattleLayer";
  static void Register();

  engine::Handle<ItemBattleTop> itemBattleTop;
  engine::Handle<RecruitSkillItem> ProgressBarSkill;
  engine::Handle<engine::Button> BtnSpeedUp;
  engine::Handle<engine::Text> TextMultiple;
  engine::Handle<engine::Button> BtnAutoBattle;
  engine::Handle<engine::Image> ImageOff;
  engine::Handle<engine::Image> ImageOn;
  engine::Handle<engine::Button> BtnPause;
  engine::Handle<engine::Image> ImgBattleFlag;

  RecruitSkillData skillData;
  float SkillUseCD = 0.f;
  float autoDeltaTime = 0.f;

  void InitializeView();
  void OnUpdateUnlockFunction();
  void updateArmyNum(int ourArmyNum, int enemyNum) override;
  RecruitSkillData* GetRecruitSkillData() override { return &skillData; }
  void OnReleasedRecruitSkill();
  void OnUpdateBattlePos(engine::Vector3 pos) override;
  void ShowBattleFlag();
  void UpdateSpeedUpCount();
  void updateAutoBattleStatus();
  // One frame of automatic release on the scaled frame time.
  void AutoRelease(float deltaTime);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnHide() override;
  void OnClose() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine GuideRoutine();
  engine::Routine HideFlag();
};

}  // namespace game

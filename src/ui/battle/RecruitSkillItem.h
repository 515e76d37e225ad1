#pragma once
// The missile button of the battle screen: gains a charge per cool-down up to the store limit,
// shows the charges and the recovery ring, and marks a release when pressed with a charge.
#include "battle/sim/RecruitSkillData.h"
#include "engine/panels/UIPanel.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CircleProgressBar.h"

namespace game {

class RecruitSkillItem : public engine::Cloneable<RecruitSkillItem, engine::UIItemBase> {
 public:
  // Builds the button's layout (named "ProgressBarSkill") under `parent` and returns it.
  static RecruitSkillItem* Build(engine::Transform* parent, engine::Vector2 pos);

  engine::Handle<engine::Image> ImgSkill;
  engine::Handle<engine::Image> Progress;  // the recovery ring
  engine::Handle<engine::Text> TextSkillCount;
  engine::Sprite SPSpeedUpActive;
  engine::Sprite SPSpeedUpInActive;
  engine::Handle<CircleProgressBar> ProgressBarSkill;

  float SkillProductCD = 0.f;
  float SkillStoreLimit = 0.f;
  RecruitSkillData* skillData = nullptr;  // owned by the battle screen
  float skillDeltaTime = 0.f;

  void OnInit(RecruitSkillData* data);
  void OnReleaseSkill();
  void updateSkillStatus(int skillCount);
  void updateSkillProgress(float curTime);
  void addSkillNum();
  // One frame of recovery on the scaled frame time.
  void SkillRecovery(float deltaTime);

 protected:
  void Update() override;
};

}  // namespace game

#pragma once
// The soldier detail: the card, its description and where it is unlocked, its hit points,
// attack, defence and figures at each of its levels (paged with two arrows), its attack
// profile in a tip panel, and its skill on the second page of a paged view.
#include <cstdint>
#include <memory>
#include <string>

#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ScrollPageView.h"
#include "ui/home/ItemSoldier.h"

namespace engine {
class ResLoader;
}

namespace game {

struct EntityData_SoldierCfg;

class UIMainSoldierInfoData : public engine::UIPanelData {
 public:
  SoldierData soldierData;
  bool isUnlock = false;  // handed to the card cell, which does not use it
};

class UIMainSoldierInfo : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIMainSoldierInfo";
  // An attack skill reaching this far (or farther) is ranged.
  static constexpr float kRangedDistance = 99.f;
  // Registers the panel (common layer) with its layout.
  static void Register();

  // A real number as a text: up to seven significant digits, no trailing zeros.
  static std::string RealText(double v);

  ~UIMainSoldierInfo() override;

  // Controls.
  engine::Handle<engine::Button> Mask;
  engine::Handle<engine::Button> BtnClose;
  engine::Handle<ItemSoldier> ItemSoldierCell;  // "ItemSoldier"
  engine::Handle<engine::Text> TextStarLevel;
  engine::Handle<engine::Text> TextDes;
  engine::Handle<engine::Text> TextSource;
  engine::Handle<engine::Text> TextAttributeName;
  engine::Handle<engine::ScrollRect> ScrollView;
  engine::Handle<ScrollPageView> pageView;
  engine::Handle<engine::ToggleGroup> PageIndexGroup;
  engine::Handle<engine::Toggle> PageDots[2];
  engine::Handle<engine::Text> TextHp;
  engine::Handle<engine::Text> TextAtk;
  engine::Handle<engine::Text> TextDf;
  engine::Handle<engine::Text> TextCount;
  engine::Handle<engine::Button> BtnLeft;
  engine::Handle<engine::Button> BtnRight;
  engine::Handle<engine::Button> BtnSkillInfo;
  engine::Handle<engine::GameObject> PanelTips;
  engine::Handle<engine::Text> TextAkType;
  engine::Handle<engine::Text> TextAkSpeed;
  engine::Handle<engine::Text> TextDamShape;
  engine::Handle<engine::Text> TextCriticalHit;
  engine::Handle<engine::Text> TextCriticalDam;
  engine::Handle<engine::Text> TextDodge;
  engine::Handle<engine::Text> TextAntiCritical;
  engine::Handle<engine::Text> TextHit;
  engine::Handle<engine::GameObject> PanelSkill;
  engine::Handle<engine::Image> ImgSkillIcon;
  engine::Handle<engine::Text> TextSkillName;
  engine::Handle<engine::Text> TextSkillDes;
  engine::Handle<engine::Text> TextCoolDown;
  engine::Handle<engine::Text> TextSkillType;

  // State.
  std::int32_t _curPreviewLevel = 1;
  SoldierData _soldierData;
  const EntityData_SoldierCfg* _soldierCfg = nullptr;
  std::int32_t totalLevel = 1;
  bool hasSkill = false;

  // The preview level's arrows: next wraps after totalLevel to 1, previous from 1 to totalLevel.
  void NextLevel();
  void PrevLevel();
  // The page view's callback.
  void OnPageChanged(int index);

 protected:
  void OnInit(engine::UIPanelData* data) override;

 private:
  void ShowLevel();
  void FillAttackTips();
  void FillSkill();
  std::unique_ptr<engine::ResLoader> loader_;
};

}  // namespace game

#pragma once
// The hit point bar over a hero: follows its unit on the overlay, shows the card's level and
// the share of hit points left; a bar whose unit has no hit points left goes away.
#include "battle/field/IHpBar.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class HpBar : public engine::Cloneable<HpBar, engine::UIItemBase>, public IHpBar {
 public:
  engine::Handle<engine::Image> img_hp;  // filled image
  engine::Handle<engine::Text> txt_level;
  SoldierData _bossData;
  float percent = 0.f;

  // Builds a bar's layout (the fill and the level text) under `root` and returns its bar.
  static HpBar* Build(engine::GameObject& root);

  // Follows `followTarget`, shows the card's level and a full bar.
  void InitData(const SoldierData& data, engine::Transform* followTarget);
  void UpdateHpBarContent(float currHp, float maxHp) override;
};

}  // namespace game

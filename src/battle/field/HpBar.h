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
  // The bar: a dark track with the fill inset by its border, the level in a box at its left.
  static constexpr engine::Vector2 kSize{160.f, 22.f};
  static constexpr float kBorder = 3.f;
  static constexpr engine::Color kTrackColor{0.08f, 0.08f, 0.1f, 0.85f};
  static constexpr engine::Color kOwnFill{0.25f, 0.85f, 0.3f, 1.f};
  static constexpr engine::Color kEnemyFill{0.9f, 0.2f, 0.18f, 1.f};

  engine::Handle<engine::Image> img_hp;  // filled image
  engine::Handle<engine::Text> txt_level;
  SoldierData _bossData;
  float percent = 0.f;

  // Builds a bar's layout (the fill and the level text) under `root` and returns its bar.
  static HpBar* Build(engine::GameObject& root);

  // Follows `followTarget`, shows the card's level and a full bar.
  void InitData(const SoldierData& data, engine::Transform* followTarget);
  void UpdateHpBarContent(float currHp, float maxHp) override;
  // The fill in the enemy's colour or the player's.
  void ShowSide(bool enemy);
};

}  // namespace game

#pragma once
// The box opening: plays the opening effect of a troop or capo box for a moment, then hands
// the card, already granted by the box screen, to the one-card result and closes itself.
// Grants and saves nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

namespace game {

class UITreasureOpenData : public engine::UIPanelData {};

class UITreasureOpen : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITreasureOpen";
  // The states of the opening effect, one per box kind.
  static constexpr const char* kTroopOpen = "Effect_BoxSoldier_Open0";
  static constexpr const char* kCapoOpen = "Effect_BoxHero_Open0";
  // Real seconds of the effect before the result opens.
  static constexpr float kShowHeroDelay = 0.8f;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  engine::Handle<engine::GameObject> Effect_BoxSoldier_Open;
  engine::Handle<engine::Animator> openAnimator;  // on the effect's first child

  // Plays the state `anim` and, after the effect, shows the card. `level` is the level the
  // result shows: the draw row's level for a soldier card, 1 for a hero.
  void PlayAnim(const std::string& anim, std::int32_t cardId, bool isHero, std::int32_t playerExp,
                std::int32_t level = 1);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnClose() override;

 private:
  // Opens the one-card result with the card and closes this panel.
  void ShowHero(std::int32_t cardId, bool isHero, std::int32_t playerExp, std::int32_t level);

  engine::Tween wait_;
};

}  // namespace game

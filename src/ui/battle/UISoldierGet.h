#pragma once
// The new-soldier screen: the soldiers just granted, one entry at a time with a card-draw
// animation; the last confirm closes it and lets the top bar play the player-experience effect.
#include <cstdint>
#include <memory>

#include "data/IBoardService.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemSoldier.h"

namespace game {

// The entries to show, in order (the head is removed at each confirm), and the experience to
// pass to the top bar at the close.
class UISoldierGetData : public engine::UIPanelData, public SoldierGetRequest {};

class UISoldierGet : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UISoldierGet";
  static constexpr float kBoxStartTime = 1.6f;
  static constexpr float kCardDelay = 0.17f;
  static constexpr float kContentDelay = 0.66f;
  static constexpr float kSkipContentDelay = 0.56f;
  static constexpr float kCloseWait = 0.2f;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  UISoldierGet();
  ~UISoldierGet() override;

  engine::Handle<engine::Button> BtnSkip;
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::Transform> AnimatorBuyCard;
  engine::Handle<engine::Animator> AnimatorItemCard;
  engine::Handle<engine::GameObject> ImgCardBack;
  engine::Handle<game::ItemSoldier> ItemSoldier;
  engine::Handle<engine::Text> NumText;
  engine::Handle<engine::CanvasGroup> ContentUI;
  engine::Handle<engine::ParticleSystem> Effect_BuyCard_FX;
  engine::Handle<engine::GameObject> BoxAnimation;
  engine::Handle<engine::GameObject> AnimBG;
  engine::Handle<engine::GameObject> bgImg;
  engine::Handle<engine::GameObject> FlyBall;

  float startTime = kBoxStartTime;
  engine::Sequence drawCardSe;

  void OnDrawCard(std::int32_t soldierId);
  void updateView(std::int32_t soldierId);
  void ShowDrawCardAnim();
  // Removes the head entry and draws the next, or closes after the last; a press with no entry
  // left is ignored.
  void OnConfirm();
  // Jumps to the reveal of the running draw.
  void OnSkip();
  // Adds a later grant's soldiers after the ones still to confirm, and its experience; while
  // the panel closes after its last card, it draws them instead.
  void Append(const SoldierGetRequest& request);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;
  void OnClose() override;

 private:
  void ShowContent();
  bool closing_ = false;
};

}  // namespace game

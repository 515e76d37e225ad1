#pragma once
// The one-card result: reveals one hero or soldier card that its caller has already granted,
// shows the price of another single draw and hands the card to the card obtained tip when it
// closes. Three forms of SetData: the tavern's gem draw (full), the box opening and the
// weighted hero reward. A hero card opens the hero reveal at the end of its reveal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/CardResult.h"
#include "data/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemSoldier.h"

namespace game {

class UITavernSoldierData : public engine::UIPanelData {};

class UITavernSoldier : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernSoldier";
  // Reveal points, from the start of the sequence.
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kBackHiddenAt = 1.67f;
  static constexpr float kCardShownAt = 1.73f;
  static constexpr float kFrameAt = 2.0f;
  static constexpr float kEndWithFrameAt = 2.6f;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // Controls.
  engine::Handle<engine::Animator> AnimatorBuyCard;
  engine::Handle<game::ItemSoldier> ItemSoldier;  // the card cell
  engine::Handle<engine::GameObject> ImgCardBack;
  engine::Handle<engine::GameObject> SoldierContent;
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::Button> BtnLeft;
  engine::Handle<engine::Button> BtnRight;  // draw again
  engine::Handle<engine::Text> drawPrice;
  engine::Handle<engine::Text> ItemNum;  // the honour count; its parent is the honour row
  // Quality frames: entry quality - 2 for Rare, Epic and Legendary.
  std::vector<engine::Handle<engine::GameObject>> frameList;

  // State.
  std::function<void()> oneCallBack;
  CardResult mresult;
  SoldierData cardData;
  bool isHero = false;
  std::int32_t quality = -1;
  std::int32_t addPlayerExp = 0;
  bool hasExtraReward = false;
  engine::Sequence showSeq;  // the running reveal

  // Full form (the tavern's single gem draw).
  void SetData(const CardResult& result, std::function<void()> call, std::int32_t price,
               bool ExtraReward, std::int32_t num, std::int32_t playerExp);
  // Box form: no callback, price 0, count 1.
  void SetData(const CardResult& result, std::int32_t playerExp, bool ExtraReward);
  // Reward form: no callback, price 0, no honour row, `num` copies.
  void SetData(const CardResult& result, std::int32_t playerExp, std::int32_t num);
  void ShowDrawCardAnim();
  // Confirm and left: the honour and experience fly-ins, the card obtained tip, close.
  void OnCloseCall();
  // Draw again: close, then the card obtained tip runs the draw-again callback.
  void OnOneClick();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;

 private:
  void EndReveal();
};

}  // namespace game

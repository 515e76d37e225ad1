#pragma once
// The cash soldier draw on the arrange screen: opening it buys one soldier card of its tier
// (through BagManager::BuyCard), the card is revealed, and one of three buttons flies it onto
// its board grid and closes, buys the next card or opens the lucky pick.
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/field/FieldServices.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemSoldier.h"

namespace engine {
class ResLoader;
}

namespace game {

struct EntityData_SoldierDrawCfg;
class GridData;

class UIDrawCard : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIDrawCard";
  static constexpr float junpTime = 0.5f;
  static constexpr float kSmallTime = 0.2f;
  static constexpr float kBonusTime = 4.f;
  // Reveal points, from the start of the sequence.
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kTurnAt = 1.5f;
  static constexpr float kCardShownAt = 1.67f;
  static constexpr float kContentAt = 2.06f;
  // The same after a skip.
  static constexpr float kSkipCardShownAt = 0.17f;
  static constexpr float kSkipContentAt = 0.56f;
  // Registers the panel (common layer) with its layout.
  static void Register();

  UIDrawCard();
  ~UIDrawCard() override;

  // Controls.
  engine::Handle<engine::Button> BtnSkip;
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::Button> BtnOpen;  // buy next
  engine::Handle<engine::Button> BtnLuckyTime;
  engine::Handle<engine::Text> TextMoney;
  engine::Handle<engine::GameObject> PanelLuckyPoint;
  engine::Handle<engine::Slider> SliderLucky;
  engine::Handle<engine::Image> ImgLuckyFull;
  engine::Handle<engine::Text> TextLuckyProgress;
  engine::Handle<engine::GameObject> PanelLuckyBonus;
  engine::Handle<engine::GameObject> EffectLuckyBonus;
  engine::Handle<engine::Text> TextLuckyValue;
  engine::Handle<engine::Animator> AnimatorBuyCard;
  engine::Handle<engine::Animator> AnimatorItemCard;
  engine::Handle<engine::ParticleSystem> Effect_BuyCard_FX;
  engine::Handle<engine::Image> ImgCardBack;
  engine::Handle<engine::Image> ImgCardBackMove;
  engine::Handle<game::ItemSoldier> ItemSoldier;
  engine::Handle<engine::GameObject> ContentUI;
  engine::Handle<engine::GameObject> AnimBG;
  engine::Handle<engine::GameObject> bgImg;
  engine::Handle<engine::GameObject> FlyBall;

  // State.
  const EntityData_SoldierDrawCfg* _soldierDrawCfg = nullptr;
  const EntityData_SoldierDrawCfg* _maxSoldierDrawCfg = nullptr;
  GridData* tmpGrid = nullptr;
  std::int32_t addPlayerExp = 0;
  engine::Sequence drawCardSe;
  engine::Vector3 orgPos;
  std::unique_ptr<engine::ResLoader> mResLoader;
  // Set by the first closing button: the others (and it again) do nothing from then on.
  bool leaving = false;

  // The purchase, run once when the screen is initialised.
  void OnDrawCard();
  // The lucky-point gain shown for one card with multiplier `m`.
  void addLuckyPoint(std::int32_t m);
  void updateView(std::int32_t soldierId);
  void ShowDrawCardAnim();
  void OnSkip();
  void OnRefreshMoneyText();
  // The three closing buttons.
  void OnConfirm();
  void OnBuyNext();
  void OnLuckyTime();
  // Flies FlyBall from the card to the card's grid (or the default point), then `complete`.
  void PlayJump(bool needClose, std::function<void()> complete);
  // Opens the compose tutorial when it is due and the arrange screen is open.
  static void ShowComposeGuide();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;
  void OnClose() override;

 private:
  // The turn of the card (AnimatorItemCard, the back shown), shared by the reveal and the skip.
  void TurnCard();
  void ShowCard();
  void ShowContent();
  // The card shrinks, flies (PlayJump), and the screen closes and shows the card on its truck
  // (with `next` the next screen opens), then `then`; nothing once a closing button ran.
  void Leave(bool next, std::function<void()> then);
  void ShowLuckyBar(const EntityData_SoldierDrawCfg& tier);
};

}  // namespace game

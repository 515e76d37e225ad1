#pragma once
// The ten-card result of the tavern's multi gem draw: deals the granted cards face down, turns
// them over one after another, offers another ten draw, presents every hero card of the batch
// on the hero reveal in deal order and hands all cards to the card obtained tip when it closes.
// Grants and saves nothing; the tip plays the batch's experience fly-in, so closing raises none.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/CardResult.h"
#include "data/SaveData.h"
#include "engine/anim/Animator.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemHeroTavern.h"
#include "ui/home/ItemSoldierTavern.h"

namespace game {

class UITavernTenItemsData : public engine::UIPanelData {};

class UITavernTenItems : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernTenItems";
  static constexpr float kCellScale = 0.405f;
  static constexpr float kDealWait = 0.1f;   // between two dealt cards
  static constexpr float kShowAt = 0.5f;     // cells shown, skip offered
  static constexpr float kTurnStep = 0.16f;  // between two turn-overs
  static constexpr float kEndDelay = 0.5f;   // after the last turn-over's start
  static void Register();

  // Controls.
  engine::Handle<engine::Transform> Content;
  engine::Handle<ItemSoldierTavern> itemSoldierTavern;  // template cells
  engine::Handle<ItemHeroTavern> itemHeroTavern;
  engine::Handle<engine::Animator> AnimatorBuyCard;
  engine::Handle<engine::GameObject> otherUi;
  engine::Handle<engine::Button> SkillBtn;  // skip
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::Button> BtnLeft;
  engine::Handle<engine::Button> BtnRight;  // draw ten again
  engine::Handle<engine::Text> tenDrawPrice;
  engine::Handle<engine::Text> ItemNum;

  // State.
  std::vector<engine::Handle<ItemSoldierTavern>> _soldierItems;  // kept for reuse
  std::vector<engine::Handle<ItemHeroTavern>> _heroItems;        // kept for reuse
  std::vector<engine::Handle<ItemSoldierTavern>> items;          // this batch, deal order
  std::function<void()> tenCallBack;
  std::vector<CardResult> cardResults;
  std::vector<CardResult> heroResult;  // the hero cards, deal order: the queue of hero reveals
  std::vector<SoldierData> soldierDatas;
  // Per entry of heroResult, the copies toward the next star to show (0: a new hero).
  std::vector<std::int32_t> tavernHeroDataList;
  engine::Sequence ShowSeq;

  void SetData(const std::vector<CardResult>& cards, std::function<void()> call,
               std::int32_t price);
  // Starts the hero queue: the hero reveal shows the entries of heroResult one after another,
  // each after the one before has closed, also once this screen has closed.
  void ShowHero();
  void InitTavernHeroDatas();
  void OnCloseCall();
  void OnTenClick();
  void OnSkipClick();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;

 private:
  engine::Routine Deal(std::int32_t price);
  engine::Coroutine dealing_;
};

}  // namespace game

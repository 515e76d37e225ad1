#pragma once
// The thirty-card result of the tavern's multi cash draw: deals the granted cards face up into
// a grid, pops them one after another, offers another thirty draw and hands all cards to the
// card obtained tip when it closes. Grants and saves nothing; the tip plays the batch's
// experience fly-in, so closing raises none.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/CardResult.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemSoldierTavern.h"

namespace game {

class UITavernSoldierThirtyData : public engine::UIPanelData {};

class UITavernSoldierThirty : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernSoldierThirty";
  static constexpr float kCellScale = 0.38f;
  static constexpr float kDealWait = 0.06f;  // between two dealt cards
  static constexpr float kShowAt = 0.63f;    // cells shown, skip offered
  static constexpr float kPopStep = 0.16f;   // between two pops
  static constexpr float kEndDelay = 0.3f;   // after the last pop's start
  static void Register();

  // Controls.
  engine::Handle<engine::Transform> Content;
  engine::Handle<ItemSoldierTavern> itemSoldierTavern;  // template cell
  engine::Handle<engine::GameObject> ActionPanel;
  engine::Handle<engine::GameObject> otherUi;
  engine::Handle<engine::Button> SkillBtn;  // skip
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::Button> BtnLeft;
  engine::Handle<engine::Button> BtnRight;  // draw thirty again
  engine::Handle<engine::Text> tenDrawPrice;

  // State.
  std::vector<engine::Handle<ItemSoldierTavern>> _soldierItems;  // this batch, deal order
  std::function<void()> tenCallBack;
  std::vector<CardResult> cardResults;
  std::vector<SoldierData> soldierDatas;
  engine::Sequence ShowSeq;

  void SetData(const std::vector<CardResult>& cards, std::function<void()> call,
               std::int32_t price);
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

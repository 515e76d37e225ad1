#pragma once
// The arrange screen over the board before a fight: the stage, both army sizes, the price of
// the next soldier card or the lucky-point bar, and the buy, bag, fight and back buttons.
#include <cstdint>
#include <memory>

#include "battle/field/FieldServices.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/battle/ItemBattleTop.h"

namespace game {

struct EntityData_SoldierDrawCfg;

class UIBattleArrangeData : public engine::UIPanelData {};

class UIBattleArrange : public engine::UIPanel, public IArrangeScreen {
 public:
  static constexpr const char* kName = "UIBattleArrange";
  // Registers the panel (common layer) with its layout.
  static void Register();

  engine::Handle<engine::Button> btn_buy;
  engine::Handle<engine::Image> img_buy_rp;
  engine::Handle<engine::GameObject> PanelPrice;
  engine::Handle<engine::Text> txt_buy_money;
  engine::Handle<engine::GameObject> PanelLuckyPoint;
  engine::Handle<engine::Slider> SliderLucky;
  engine::Handle<engine::Image> ImgLuckyFull;
  engine::Handle<engine::Text> TextLuckyProgress;
  engine::Handle<engine::Button> btn_bag;
  engine::Handle<engine::Image> img_bag_rp;
  engine::Handle<engine::Button> btn_fight;
  engine::Handle<engine::Button> btn_back;
  engine::Handle<engine::Text> txt_level;
  engine::Handle<engine::Button> btn_hero;  // developer builds only
  engine::Handle<engine::Button> btn_card;  // not bound
  engine::Handle<ItemBattleTop> itemBattleTop;

  int cardPoolCount = -1;
  // The top unlocked soldier-draw row; null when the table has no unlocked row.
  const EntityData_SoldierDrawCfg* _maxSoldierDrawCfg = nullptr;

  // Binds the buttons and refreshes; once the trucks and convoys stand.
  void InitPanel() override;
  void InitPanelContent();
  void UpdateBuyView();
  void UpdateBuyCoins();
  void UpdateLuckyValue();
  void UpdateBuyNoice();
  void UpdateAnimCount();
  void OnUpdateUnlockFunction();
  void UpdateBagNoice(bool state);
  void buySoldier();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;

 private:
  void RegisterEvent();
  // Opens the missing-cash prompt with the shortfall when the cash does not cover `price`;
  // true when it does.
  bool AskForMissingCash(std::int64_t price);
  // The top tier's lucky cap; 0 without a top tier.
  int MaxLuckyPoint() const;
};

}  // namespace game

#pragma once
// The tavern page: the gem slot and the cash slot, the tavern experience bar, two odds tips of
// its own and a back button. Any press anywhere hides every open tip.
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "ui/draw/ItemDrawEnergy.h"
#include "ui/draw/ItemDrawSlot.h"
#include "ui/draw/ItemSlotTip.h"

namespace game {

class UITavernLayerData : public engine::UIPanelData {};

class UITavernLayer : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernLayer";
  // The tutorial step of the heroes tab that leaving the tavern may start.
  static constexpr int kHeroTabGuide = 9;
  static constexpr int kHeroTabGuideStage = 21;
  // Registers the panel (common layer) with its layout.
  static void Register();

  engine::Handle<engine::Button> BtnBack;
  engine::Handle<game::ItemDrawEnergy> ItemDrawEnergy;
  engine::Handle<ItemDrawSlot> ItemActivityDraw;  // the gem slot
  engine::Handle<ItemDrawSlot> ItemDefaultDraw;   // the cash slot
  engine::Handle<ItemSlotTip> itemHeroSlotTip;
  engine::Handle<ItemSlotTip> itemSoldierSlotTip;

  // Hides the bar's tips, both slots' odds tips and the screen's own tips.
  void HideAllTips();
  void OnBack();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;
  void OnHide() override;
  void Update() override;
};

}  // namespace game

#pragma once
// The tier chooser of the cash soldier draw: one card back per tier on a paged list, the four
// quality percentages and the price of the chosen tier, and the lucky bar of the top unlocked
// tier; its open button starts the cash draw of the chosen tier.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/PageSelectView.h"
#include "ui/draw/ItemCardback.h"

namespace game {

struct EntityData_SoldierDrawCfg;

class UIDrawCardSectionData : public engine::UIPanelData {};

class UIDrawCardSection : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIDrawCardSection";
  // Registers the panel (common layer) with its layout.
  static void Register();

  // Controls.
  engine::Handle<PageSelectView> PanelCards;
  engine::Handle<engine::Transform> ContentCardback;
  engine::Handle<engine::Text> TextNormalPro;
  engine::Handle<engine::Text> TextRarePro;
  engine::Handle<engine::Text> TextEpicPro;
  engine::Handle<engine::Text> TextLegendaryPro;
  engine::Handle<engine::Text> TextMoney;
  engine::Handle<engine::Slider> SliderLucky;
  engine::Handle<engine::Image> ImgLuckyFull;
  engine::Handle<engine::Text> TextLuckyProgress;
  engine::Handle<engine::Button> BtnOpen;
  engine::Handle<engine::Button> BtnClose;

  // State.
  std::int32_t cardPoolCount = -1;  // the id of the top unlocked tier
  std::int32_t curPageIndex = 0;
  const EntityData_SoldierDrawCfg* _soldierDrawCfg = nullptr;
  const EntityData_SoldierDrawCfg* _maxSoldierDrawCfg = nullptr;

  // The page-change handler of PanelCards.
  void OnCardBackChanged(std::int32_t index);
  // The open button.
  void OnDrawcard();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;
  void OnClose() override;

 private:
  // The card backs, children 1 to count - 2 of ContentCardback.
  std::vector<ItemCardback*> CardBacks() const;
};

}  // namespace game

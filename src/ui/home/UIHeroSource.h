#pragma once
// Where a hero can be obtained: the tavern, the shop and the first purchase pack, each row with
// a go button that leaves the hero detail for the source.
#include <cstdint>
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/UIMainHeroInfo.h"  // UIHeroSourceData

namespace game {

class UIHeroSource : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIHeroSource";
  // Source values of a hero row; the analytics "goTo" numbers differ (1 shop, 2 tavern, 3 pack).
  enum Source : std::int32_t { Tavern = 1, Shop = 2, FirstPack = 3 };
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  engine::Handle<engine::Button> Mask;
  engine::Handle<engine::Button> BtnClose;
  engine::Handle<engine::Transform> ContentSource;  // child n - 1 is the row of source n
  engine::Handle<engine::Text> TextTip;
  engine::Handle<engine::Button> BtnCardGo;
  engine::Handle<engine::Button> BtnCapoGo;
  engine::Handle<engine::Button> BtnPurchaseGo;

  std::int32_t heroId = 0;

  void GoToShop();
  void GoToTavern();
  void GoToFirstPkg();

 protected:
  void OnInit(engine::UIPanelData* data) override;

 private:
  // Closes this panel and the hero detail and switches the home tab.
  void Leave(std::int32_t tab);
  static void Log(std::int32_t hero, std::int32_t goTo);
};

}  // namespace game

#pragma once
// The first purchase gift: it shows the hero that comes with the player's first purchase and
// sends the player to the shop's gem offers (or, in the rare claimable state, claims the gift).
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UIFristRechargeData : public engine::UIPanelData {};

class UIFristRecharge : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIFristRecharge";
  static constexpr const char* kHeroName = "hero/name/10403";

  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  engine::Handle<engine::Button> img_back;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Text> txt_card_title;
  engine::Handle<engine::Text> txt_heroname;
  engine::Handle<engine::Text> txt_herointroduction;
  engine::Handle<engine::Button> btn_gotoshop;
  engine::Handle<engine::Text> txt_btn;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;

 private:
  void OnGoToShop();
};

}  // namespace game

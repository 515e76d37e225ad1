#pragma once
// The overlay of hero hit point bars over the board: one bar per hero seat and per enemy
// convoy hero. It closes itself, bars and all, on the switch to the home scene.
#include <memory>
#include <utility>
#include <vector>

#include "battle/field/HpBar.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"

namespace game {

class UIHeroInfoLayerData : public engine::UIPanelData {};

class UIHeroInfoLayer : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIHeroInfoLayer";
  // Registers the panel (background layer) with its layout: the hidden bar template
  // "pnl_info" and the bars' parent "pnl_parent".
  static void Register();

  engine::Handle<HpBar> pnl_info;
  engine::Handle<engine::Transform> pnl_parent;
  // The bars by the card they were made for; an equal card replaces the earlier entry.
  std::vector<std::pair<SoldierData, engine::Handle<engine::GameObject>>> heroPanelDic;

  // A new bar for `data` following `target`; returns the bar's object (null without a
  // template).
  engine::GameObject* AddHeroInfoPanel(const SoldierData& data, engine::Transform* target);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
};

}  // namespace game

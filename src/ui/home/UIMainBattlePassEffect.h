#pragma once
// An overlay that shows the battle pass progress of the pass level for 2 s, then closes itself.
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class UIMainBattlePassEffectData : public engine::UIPanelData {};

class UIMainBattlePassEffect : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIMainBattlePassEffect";
  static constexpr float kShowSeconds = 2.f;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // Controls.
  engine::Handle<engine::Button> PanelBattlePass;  // not bound
  engine::Handle<engine::Text> TextProgress;
  engine::Handle<engine::Slider> SliderBattlePass;
  engine::Handle<engine::Text> TextLevel;
  engine::Handle<engine::Image> ReceiveMark;

  // The pass level's progress: no ticks, no maximum text.
  void UpdatePanel();
  engine::Routine HideUI();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
};

}  // namespace game

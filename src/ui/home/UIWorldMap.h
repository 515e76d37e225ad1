#pragma once
// The world map panel, opened by a tap on the city model: the area progress and a close button.
// Closing it, however it closes, switches the home camera back to its first view.
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class UIWorldMapData : public engine::UIPanelData {};

class UIWorldMap : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIWorldMap";
  // Registers the panel (common layer) with its layout.
  static void Register();

  engine::Handle<engine::Button> BtnClose;
  engine::Handle<engine::Slider> SliderStage;
  engine::Handle<engine::Text> TextProgress;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
  void OnClose() override;
};

}  // namespace game

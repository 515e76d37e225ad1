#pragma once
// The loading panel of the start-up: a progress bar and its text. Opening it sends the
// analytics event "enterLoginPage" through the SDK facade, closing it "LoginSuccess".
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class UILoadingData : public engine::UIPanelData {};

class UILoading : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UILoading";
  // Registers the panel with its layout (a slider "Progress" and a text "ProgressText").
  static void Register();

  engine::Handle<engine::Slider> Progress;
  engine::Handle<engine::Text> ProgressText;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
  void OnClose() override;
};

}  // namespace game

#pragma once
// The enemy preview: the stage's convoys as the enemy camera sees them, over the whole screen;
// a press anywhere turns the camera off and closes the preview.
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

class UIPreviewEnemyLayerData : public engine::UIPanelData {};

class UIPreviewEnemyLayer : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIPreviewEnemyLayer";
  // Registers the panel (common layer) with its layout: the full-screen button "bg" and the
  // raw image "rawImg" on it.
  static void Register();

  engine::Handle<engine::Button> bg;
  engine::Handle<engine::RawImage> rawImg;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;
};

}  // namespace game

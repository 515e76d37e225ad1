#pragma once
// The pause panel: the game clock stands until continue (back at the double-speed switch's
// rate) or back home (the battle ends and the field resets).
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace game {

class UIBattlePauseData : public engine::UIPanelData {};

class UIBattlePause : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIBattlePause";
  static void Register();

  engine::Handle<engine::Button> BtnContinue;
  engine::Handle<engine::Button> BtnBack;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
};

}  // namespace game

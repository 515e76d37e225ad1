#pragma once
// The announcement of the soldier a won stage has just unlocked: its long portrait, its name and
// a confirm button that shows after 0.5 s.
#include <cstdint>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ResLoader;
}

namespace game {

class UISoliderUnlockData : public engine::UIPanelData {
 public:
  std::int32_t soldierId = 1001;
};

class UISoliderUnlock : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UISoliderUnlock";
  static constexpr float kConfirmDelay = 0.5f;
  static constexpr float kCloseWait = 1.f;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  UISoliderUnlock();
  ~UISoliderUnlock() override;

  engine::Handle<engine::GameObject> PanelUI;
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::Animator> Effect_CardUnlockGet;
  engine::Handle<engine::Image> ImgSoldierHead;
  engine::Handle<engine::Text> TextSoldierName;
  std::unique_ptr<engine::ResLoader> resLoader;

  void OnConfirm();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnDestroy() override;

 private:
  bool confirmed_ = false;
};

}  // namespace game

#pragma once
// The merge tutorial: two equal soldiers merged into one of the next level, in a loop, until
// the player closes it once ("show_ui_compose_guide" = 1). Opened on the pop-up layer by the
// tutorial's buy step, the cash soldier draw and the new-soldier screen.
#include <memory>

#include "battle/field/GuideSteps.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class UIComposeGuideData : public engine::UIPanelData {};

class UIComposeGuide : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIComposeGuide";
  static constexpr const char* kFlag = GuideSteps::kComposeGuideFlag;
  // The content shows after kShowDelay; the loop starts kStartDelay later.
  static constexpr float kShowDelay = 0.45f;
  static constexpr float kStartDelay = 0.8f;

  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  engine::Handle<engine::RectTransform> child;
  engine::Handle<engine::Button> Close;
  engine::Handle<engine::Button> CloseBtn;
  engine::Handle<engine::Image> Finger;
  engine::Handle<engine::Image> xiaobing1;
  engine::Handle<engine::Image> xiaobing2;
  engine::Handle<engine::Image> LvUp;
  engine::Handle<engine::Image> Oval;

  // The running loop (inactive until the content shows).
  const engine::Sequence& sequence() const { return sequence_; }

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;

 private:
  void ShowContent();
  engine::Sequence sequence_;
  engine::Tween badge_;
};

}  // namespace game

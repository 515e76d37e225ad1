#pragma once
// The hero drag tutorial: a finger drags a hero card onto an empty truck, in a loop, until the
// player closes it once ("guide_drag_capo" = 1). The card bag opens it and, once it shows its
// heroes, calls ShowPanel.
#include <memory>

#include "battle/field/GuideSteps.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class UIGuideDragCapoData : public engine::UIPanelData {};

class UIGuideDragCapo : public engine::UIPanel, public IGuideDragCapo {
 public:
  static constexpr const char* kName = "UIGuideDragCapo";
  static constexpr const char* kFlag = "guide_drag_capo";
  static constexpr float kStartDelay = 0.8f;
  // The finger's way to the card, then the card's way onto the truck.
  static constexpr engine::Vector3 kCardPos{-136.f, -326.f, 0.f};
  static constexpr engine::Vector3 kFingerTruckPos{-6.f, 204.f, 0.f};
  static constexpr engine::Vector3 kCardTruckPos{-6.f, 203.f, 0.f};
  static constexpr float kToCardTime = 0.7f;
  static constexpr float kTapPause = 0.5f;
  static constexpr float kDragTime = 1.2f;
  static constexpr float kLoopPause = 1.5f;

  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  engine::Handle<engine::RectTransform> Child;
  engine::Handle<engine::Button> Close;
  engine::Handle<engine::Button> CloseBtn;
  engine::Handle<engine::SkeletonAnimation> FingerSkeleton;
  engine::Handle<engine::Image> EmptyCar;
  engine::Handle<engine::Image> PeopleCar;
  engine::Handle<engine::Image> People;

  // Shows the content and starts the looping drag.
  void ShowPanel() override;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;

 private:
  // The pauses of the loop tween this.
  struct Pause {
    float timer = 0.f;
  };
  std::shared_ptr<Pause> pause_;
  engine::Sequence sequence_;
};

}  // namespace game

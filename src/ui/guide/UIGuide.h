#pragma once
// The tutorial overlay: a clickable highlight laid over one target, a pointing finger looping
// from a start point to the target and an optional tip. Whoever decides a step is due opens the
// overlay on the pop-up layer and calls GuideInit. A step that ends by a click on the highlight
// or on the background stores "guide_<step>" = 1; a close from outside (the air strike, the
// result screens) stores nothing.
#include <functional>
#include <memory>
#include <string>

#include "battle/field/GuideSteps.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class UIGuideData : public engine::UIPanelData {};

class UIGuide : public engine::UIPanel, public IGuidePanel {
 public:
  static constexpr const char* kName = "UIGuide";
  // The numbered steps: "guide_1" to "guide_14".
  static constexpr int kFirstStep = 1;
  static constexpr int kLastStep = 14;
  static constexpr float kFingerScale = 70.f;
  static constexpr float kTapPause = 0.6f;
  static constexpr float kLoopPause = 1.f;
  static constexpr float kStartDelay = 0.3f;
  static constexpr float kBadgeBobTime = 0.4f;

  // Registers the panel (pop-up layer) with its layout.
  static void Register();
  // The stored flag of a step ("guide_<step>").
  static std::string FlagKey(int step);

  engine::Handle<engine::Button> Bg;
  engine::Handle<engine::Button> Btn;
  engine::Handle<engine::Image> Tips;
  engine::Handle<engine::Text> TipsText;
  engine::Handle<engine::SkeletonAnimation> Finger;
  engine::Handle<engine::Image> NewCapo;
  engine::Handle<engine::RectTransform> PointMark;

  // Run when the step ends through the overlay: the flag, the close, then the close callbacks.
  std::function<void()> closePanelAction;
  // Run after closePanelAction when the step ends through Bg.
  std::function<void()> cancelAction;
  int guideIndex = 0;
  engine::Sequence sequence;

  void GuideInit(const GuideInitArgs& args) override;
  engine::Vector3 GetWorldPos(engine::Transform* parent, engine::Vector3 deltaV) override;
  engine::Transform* Point() override;
  // The world position of `rectPosition` taken as a local position of the overlay.
  engine::Vector3 ScreenToWorldPos(engine::Vector3 rectPosition);
  void ShowNewCapo(engine::Vector3 intPos, float endY) override;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;

 private:
  // The finger's state of one GuideInit: its pauses tween `timer`.
  struct FingerLoop {
    float timer = 0.f;
  };
  void PlaceHighlight(const GuideInitArgs& args);
  void BindHighlight(const GuideInitArgs& args);
  void StartFinger(const GuideInitArgs& args);
  void SetInteractable(bool on);
  void ShowTip(const std::string& tips, float tipsPos);
  // Ends the step through the overlay: stores the flag of a valid step, closes, runs callbacks.
  void EndStep();

  std::shared_ptr<FingerLoop> loop_;
  engine::Tween badgeBob_;
};

}  // namespace game

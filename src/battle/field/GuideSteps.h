#pragma once
// The tutorial steps that the switches between the halves open, and what they need of the
// tutorial panel "UIGuide" (which the home and tutorial screens build and register).
//
// A step's target is a control of an open screen, found by its path in the screen's layout:
// the map page "UIMainMap" ("BtnBattle", "UIMainRightBtn/BtnTavern", "BtnBoxSlot") and the
// arrange screen "UIBattleArrange" ("btn_fight", "btn_buy", "btn_bag").
#include <functional>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

// The arguments of one step, as UIGuide.GuideInit takes them.
struct GuideInitArgs {
  engine::Button* fingerBtn = nullptr;
  int guideIndex = 0;
  engine::Vector2 initPos;
  float initAngle = 0.f;
  engine::Vector2 endPos;
  float time = 0.f;
  bool interactable = true;
  std::function<void()> closeCallback;
  bool reverse = false;
  std::string tips;
  float tipsPos = 0.f;
  engine::Toggle* fingerToggle = nullptr;
  std::function<void()> btnClickEvent;
  engine::Transform* btnTrans = nullptr;
  engine::Vector3 btnPos;
  std::function<void()> cancelEvent;
};

// Implemented by the tutorial panel.
class IGuidePanel {
 public:
  virtual ~IGuidePanel() = default;
  virtual void GuideInit(const GuideInitArgs& args) = 0;
  // The world position of the point `deltaV` from `parent` in the parent's UI space.
  virtual engine::Vector3 GetWorldPos(engine::Transform* parent, engine::Vector3 deltaV) = 0;
  // The tip anchor the start-up places before step 3.
  virtual engine::Transform* Point() = 0;
  // Shows the "new hero" badge at `intPos`, bobbing in world y to `endY` and back without end.
  virtual void ShowNewCapo(engine::Vector3 intPos, float endY) = 0;
};

// The first hero drag's prompt (the tutorial screens build it): shown once the card bag has
// switched to its heroes.
class IGuideDragCapo {
 public:
  virtual ~IGuideDragCapo() = default;
  virtual void ShowPanel() = 0;
};

// One row of the step tables.
struct GuideStep {
  int index = 0;
  const char* panel = "";    // the screen holding the target
  const char* control = "";  // the target's path in it
  engine::Vector2 offset;
  float time = 0.f;
  bool reverse = false;
};

struct GuideSteps {
  static constexpr const char* kGuidePanel = "UIGuide";
  static constexpr const char* kMainMap = "UIMainMap";
  static constexpr const char* kArrange = "UIBattleArrange";
  static constexpr const char* kScorePanel = "UIGuideScore";
  static constexpr const char* kComposeGuide = "UIComposeGuide";
  static constexpr const char* kComposeGuideFlag = "show_ui_compose_guide";

  // Home steps 1, 5, 13 and battle steps 2, 3, 4, 12.
  static const GuideStep& Step(int index);
  static std::span<const GuideStep> All();

  // Whether step `index` was done ("guide_<index>" stored as 1).
  static bool Done(int index);

  // Opens the tutorial panel on the pop-up layer and starts the step on its target with the
  // common arguments; `extra` fills what the step adds. False (nothing started) when the panel
  // is not registered or the target control is not there.
  static bool Start(const GuideStep& step, const std::function<void(GuideInitArgs&)>& extra = {});

  // Opens the merge tutorial on the pop-up layer when it was never closed and the arrange screen
  // is open (how the soldier draw and the new-soldier screen end).
  static void ShowComposeGuideOverArrange();
};

}  // namespace game

/*
 * Looks tutorial steps up in a fixed table and starts them on controls of open screens. Start
 * resolves a row's screen and control, opens the tutorial panel and hands it one filled
 * GuideInitArgs. Progress is only read here, from PlayerPrefs, so a step that has started does not
 * yet count as done.
 */
#include "battle/field/GuideSteps.h"

#include <array>
#include <string>

#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "foundation/LogTap.h"

namespace game {
namespace {
// Rows are found by their index field, so their order is free except for the first, which Step
// also uses as its fallback.
constexpr std::array<GuideStep, 7> kSteps{{
    {1, GuideSteps::kMainMap, "BtnBattle", {170.f, -70.f}, 0.28f, false},
    {5, GuideSteps::kMainMap, "UIMainRightBtn/BtnTavern", {-150.f, -100.f}, 0.2f, true},
    {13, GuideSteps::kMainMap, "BtnBoxSlot", {-170.f, -170.f}, 0.2f, true},
    {2, GuideSteps::kArrange, "btn_fight", {170.f, -70.f}, 0.28f, false},
    {3, GuideSteps::kArrange, "btn_buy", {-170.f, -70.f}, 0.28f, true},
    {4, GuideSteps::kArrange, "btn_buy", {-170.f, -70.f}, 0.28f, true},
    {12, GuideSteps::kArrange, "btn_bag", {170.f, -70.f}, 0.2f, false},
}};

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }
}  // namespace

// An unknown index gives the first row instead of failing: Step(7) returns step 1, so compare the
// result's index where that matters.
const GuideStep& GuideSteps::Step(int index) {
  for (const GuideStep& s : kSteps)
    if (s.index == index) return s;
  return kSteps.front();
}

std::span<const GuideStep> GuideSteps::All() { return kSteps; }

void GuideSteps::ShowComposeGuideOverArrange() {
  if (engine::PlayerPrefs::GetInt(kComposeGuideFlag, 0) != 0) return;
  engine::UIPanel* arrange = engine::UIManager::GetByName(kArrange);
  if (!arrange || !arrange->isOpen()) return;
  engine::UIManager::OpenByName(kComposeGuide, engine::UILayer::PopUp);
}

bool GuideSteps::Done(int index) {
  return engine::PlayerPrefs::GetInt("guide_" + std::to_string(index), 0) != 0;
}

bool GuideSteps::Start(const GuideStep& step, const std::function<void(GuideInitArgs&)>& extra) {
  engine::UIPanel* screen = engine::UIManager::GetByName(step.panel);
  engine::Transform* target = screen ? screen->transform()->Find(step.control) : nullptr;
  // The target is checked before the panel opens, so a closed screen or a missing control leaves
  // no empty tutorial panel on top.
  if (!target) {
    WriteLog(LogKind::Warning, "[GameMain] tutorial step " + std::to_string(step.index) + ": no " +
                                   step.panel + "/" + step.control + " to point at");
    return false;
  }
  auto* guide = dynamic_cast<IGuidePanel*>(
      engine::UIManager::OpenByName(kGuidePanel, engine::UILayer::PopUp));
  if (!guide) return false;
  GuideInitArgs args;
  args.fingerBtn = target->gameObject()->GetComponent<engine::Button>();
  args.guideIndex = step.index;
  // The offset is in the target's own UI space, so the panel converts it; initPos and endPos are
  // then both world positions.
  args.initPos = XY(guide->GetWorldPos(target, {step.offset.x, step.offset.y, 0.f}));
  args.endPos = XY(target->position());
  args.time = step.time;
  args.reverse = step.reverse;
  // Runs after the common fields are set, so it can override them, and before GuideInit, which
  // receives the result.
  if (extra) extra(args);
  WriteLog(LogKind::Info, "[GameMain] tutorial step " + std::to_string(step.index) + " started");
  guide->GuideInit(args);
  return true;
}

}  // namespace game

/*
 * Uses skill_step to tell the two ends of the skill apart: the first sets the blink flag and holds
 * the skill open, the second goes on to PlayerView. The vehicle has an animator of its own, whose
 * events are hooked in Start.
 */
#include "battle/field/NinjaView.h"

#include "foundation/AnimationHandler.h"

namespace game {
namespace {
const int kJump = engine::Animator::StringToHash("jump");

void SetJump(engine::Animator* animator, bool on) {
  const auto& controller = animator ? animator->runtimeAnimatorController() : nullptr;
  // A controller that lacks the jump parameter is left alone.
  if (controller && controller->FindParameter(kJump) >= 0) animator->SetBool(kJump, on);
}
}  // namespace

engine::Animator* NinjaView::VehicleAnimator() const {
  return Vehecle ? Vehecle->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

void NinjaView::Start() {
  PlayerView::Start();
  engine::Animator* vehicle = VehicleAnimator();
  if (!vehicle) return;
  AnimationHandler* handler = HandlerOn(*vehicle);
  handler->HandleAnimationStart = Hook(this, &NinjaView::OnVehicleJumpStart);
  handler->HandleAnimationEnd = Hook(this, &NinjaView::OnVehicleJumpEnd);
}

void NinjaView::OnVehicleJumpStart() { SetJump(VehicleAnimator(), false); }

void NinjaView::OnVehicleJumpEnd() {
  if (Vehecle) Vehecle->SetActive(false);
}

void NinjaView::OnLinkEntityHandler() {
  PlayerView::OnLinkEntityHandler();
  // A view linked anew must not inherit a half-finished skill from its last entity.
  skill_step = 0;
}

void NinjaView::PlayAnim(int paramId) {
  PlayerView::PlayAnim(paramId);
  if (paramId == Param_Atk_Skill && OriShow) SetJump(VehicleAnimator(), true);
}

void NinjaView::OnHandleAnimEnd() {
  if (!InBattle()) return;
  if (_cur_param_id == Param_Atk_Skill && skill_step == 0) {
    skill_step = 1;
    if (_selfEntity) _selfEntity.isComponentsBattleNinjaBlinkMoveFlag(true);
    return;
  }
  // Ends of other animations get here too, so a skill broken off after its first end does not
  // leave the step at 1.
  skill_step = 0;
  PlayerView::OnHandleAnimEnd();
}

}  // namespace game

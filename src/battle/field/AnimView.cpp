/*
 * Turns parameter ids into changes of the animator's bools while remembering the one last started,
 * and routes clip events to virtual hooks. Awake finds the animator, and Start needs it to bind
 * the hooks. By default the end event stops the remembered parameter, which lets it be played
 * again.
 */
#include "battle/field/AnimView.h"

#include "foundation/AnimationHandler.h"

namespace game {

const int AnimView::Param_Atk_Normal = engine::Animator::StringToHash(_normal_attack);
const int AnimView::Param_Atk_Normal2 = engine::Animator::StringToHash(_normal_attack_2);
const int AnimView::Param_Atk_Skill = engine::Animator::StringToHash(_skill_attack);
const int AnimView::Param_Atk_Skill_2 = engine::Animator::StringToHash(_skill_attack_2);
const int AnimView::Param_Die = engine::Animator::StringToHash(_param_die);
const int AnimView::Param_Win = engine::Animator::StringToHash(_param_win);
const int AnimView::Param_Run = engine::Animator::StringToHash(_param_run);
const int AnimView::Param_Taunt = engine::Animator::StringToHash(_param_taunt);

void AnimView::Awake() {
  View::Awake();
  // An animator assigned beforehand is kept.
  if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
}

void AnimView::Start() {
  if (!animator) return;
  AnimationHandler* handler = HandlerOn(*animator);
  // Through the virtual hooks, so that the subclasses receive the events.
  auto bind = [this](void (AnimView::*hook)()) { return Hook(this, hook); };
  handler->HandleAnimationStart = bind(&AnimView::OnHandleAnimStart);
  handler->HandleAnimationEnd = bind(&AnimView::OnHandleAnimEnd);
  handler->HandleAnimationDmg = bind(&AnimView::OnHandleAnimDmg);
  handler->HandleAnimationEff = bind(&AnimView::OnHandleAnimEff);
  handler->HandleAnimationLeft = bind(&AnimView::OnHandleAnimLeft);
  handler->HandleAnimationRight = bind(&AnimView::OnHandleAnimRight);
  handler->HandleAnimationKeep = bind(&AnimView::OnHandleAnimKeep);
}

// Forgets the id, or PlayAnim would refuse the same parameter after the view is enabled again.
void AnimView::OnDisable() { _cur_param_id = 0; }

void AnimView::PlayAnim(int paramId, float value) {
  if (animator) animator->SetFloat(paramId, value);
}

void AnimView::PlayAnim(int paramId) {
  // Starting another parameter replaces the remembered id without setting the earlier bool to
  // false; StopAnim must come first where that matters.
  if (!animator || paramId == _cur_param_id || !CheckParamId(paramId)) return;
  _cur_param_id = paramId;
  animator->SetBool(paramId, true);
}

void AnimView::StopAnim(int paramId) {
  if (!animator || paramId != _cur_param_id) return;
  // The controller may have been swapped since the start, so the parameter is looked up again. The
  // id is cleared either way.
  if (CheckParamId(paramId)) animator->SetBool(paramId, false);
  _cur_param_id = 0;
}

bool AnimView::CheckParamId(int paramId) const {
  if (!animator) return false;
  const auto& controller = animator->runtimeAnimatorController();
  // Index 0 is a valid find, and a missing controller counts as lacking the parameter.
  return controller && controller->FindParameter(paramId) >= 0;
}

}  // namespace game

/*
 * Turns a car's animation events into battle effects. Start hooks the three handlers to the
 * animator, so the playing pose decides when each one runs. The effects and the entity flag depend
 * on the battle state, while the shadow and trails are switched in any state.
 */
#include "battle/field/CarView.h"

#include "battle/field/CameraShake.h"
#include "battle/field/EffectsManager.h"
#include "battle/sim/IBattleField.h"
#include "foundation/AnimationHandler.h"
#include "foundation/CameraUtil.h"

namespace game {
namespace {
constexpr int kExplosionEffect = 3001;
constexpr float kExplosionTime = 1.f;
constexpr float kExplosionBack = 15.f;
constexpr float kExplosionTowardsCamera = 4.f;
}  // namespace

void CarView::Awake() {
  View::Awake();
  if (!animator) animator = GetComponentInChildren<engine::Animator>(true);
}

void CarView::Start() {
  if (!animator) return;
  AnimationHandler* handler = HandlerOn(*animator);
  handler->HandleAnimationDmg = Hook(this, &CarView::OnHandleAnimDmg);
  handler->HandleAnimationEff = Hook(this, &CarView::OnHandleAnimEff);
  handler->HandleAnimationEnd = Hook(this, &CarView::OnHandleAnimEnd);
}

// Undoes what the damage event hid, so a car enabled again has its shadow back; the trails stay
// off until ShowTail asks for them.
void CarView::OnEnable() {
  if (shadow) shadow->SetActive(true);
  ShowTail(false);
}

void CarView::PlayAnim(int paramId) {
  if (!animator || !animator->isActiveAndEnabled()) return;
  _cur_param_id = paramId;
  animator->Play(paramId);
}

void CarView::StopAnim(int paramId) {
  // The parameter is looked up first because a controller may not have it; then nothing is set.
  const auto& controller = animator ? animator->runtimeAnimatorController() : nullptr;
  if (controller && controller->FindParameter(paramId) >= 0) animator->SetBool(paramId, false);
}

void CarView::ShowTail(bool show) {
  for (const auto& tail : tails)
    if (tail) tail->SetActive(show);
}

void CarView::OnHandleAnimDmg() {
  if (shadow) shadow->SetActive(false);
  ShowTail(false);
  if (!InBattleOrCheer()) return;
  // The explosion starts 15 units behind the car's position and is then shifted by 4 times the
  // camera direction taken at that point.
  const engine::Vector3 p = transform()->position() - transform()->forward() * kExplosionBack;
  const engine::Vector3 d = CameraUtil::ToCamDir(p);
  Manager::EffectsManager::Instance().CreateEffects(
      kExplosionEffect, p + d * kExplosionTowardsCamera, kExplosionTime);
}

void CarView::OnHandleAnimEff() {
  if (InBattleOrCheer()) CameraShake::Shake();
}

void CarView::OnHandleAnimEnd() {
  // Only flags the entity, and not while cheering, where the car stays.
  if (InBattle() && _selfEntity) _selfEntity.isComponentsBaseDestroyFlag(true);
}

}  // namespace game

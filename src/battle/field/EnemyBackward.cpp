#include "battle/field/EnemyBackward.h"

#include "engine/core/Time.h"

namespace game {
namespace {
engine::Handle<EnemyBackward>& First() {
  static engine::Handle<EnemyBackward> first;
  return first;
}
}  // namespace

EnemyBackward* EnemyBackward::instance() {
  return First().IsAliveAndNotPending() ? First().Get() : nullptr;
}

void EnemyBackward::Awake() {
  if (!instance()) First() = engine::Handle<EnemyBackward>(this);
}

void EnemyBackward::OnDestroy() {
  if (First().Get() == this) First().Reset();
}

void EnemyBackward::Start() {
  if (all) allPos = all->localPosition();
}

void EnemyBackward::StartRoll() {
  if (all) all->SetLocalPosition(allPos);
  isStart = true;
}

void EnemyBackward::ResetPos() {
  isStart = false;
  if (all) all->SetLocalPosition(allPos);
}

void EnemyBackward::Update() {
  if (!isStart || !all) return;
  const float step = -engine::Time::deltaTime() * 30.f * speed;
  all->SetLocalPosition(all->localPosition() + all->forward() * step);
  if (all->localPosition().z < kLoopZ) all->SetLocalPosition(allPos);
}

}  // namespace game

/*
 * Moves one transform backwards each frame while rolling and returns it to its start place once it
 * passes the loop depth; Start records that place, so it must run before StartRoll or ResetPos.
 */
#include "battle/field/EnemyBackward.h"

#include "battle/field/SceneInstance.h"
#include "engine/core/Time.h"

namespace game {
namespace {
using Kept = SceneInstance<EnemyBackward, KeepInstance::First>;
}  // namespace

EnemyBackward* EnemyBackward::instance() { return Kept::Get(); }

void EnemyBackward::Awake() { Kept::Made(this); }

void EnemyBackward::OnDestroy() { Kept::Destroyed(this); }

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
  // At speed 1, a frame of 0.02 s gives -0.6 along the forward axis.
  const float step = -engine::Time::deltaTime() * 30.f * speed;
  all->SetLocalPosition(all->localPosition() + all->forward() * step);
  if (all->localPosition().z < kLoopZ) all->SetLocalPosition(allPos);
}

}  // namespace game

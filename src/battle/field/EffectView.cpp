/*
 * Counts an effect's time on the physics step and removes it once that time is up, its battle
 * phase ends, or it is hidden while still running; each of these goes through
 * OnDestroyEntityHandler.
 */
#include "battle/field/EffectView.h"

#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/core/Time.h"

namespace game {

void EffectView::Start() { IsBattleEfeect = InBattleOrCheer(); }

void EffectView::FixedUpdate() {
  if (removed_) return;
  if (IsBattleEfeect && !InBattleOrCheer()) {
    OnDestroyEntityHandler();
    return;
  }
  if (!IsRun) return;
  stayTime += engine::Time::fixedDeltaTime();
  if (stayTime > effectTime) {
    IsRun = false;
    OnDestroyEntityHandler();
  }
}

void EffectView::Restart(float time) {
  stayTime = 0;
  effectTime = time;
  IsRun = true;
}

void EffectView::OnDisable() {
  // Hidden with the unit it is fixed to (a recycled view): a running effect ends.
  if (IsRun && effectTime >= stayTime) OnDestroyEntityHandler();
}

void EffectView::OnDestroyEntityHandler() {
  if (removed_) return;
  // Set before the calls below, so that a second call from OnDisable or elsewhere during the
  // removal returns at once.
  removed_ = true;
  IsRun = false;
  ViewCompEx::Unlink(_selfEntity, this);
  _selfEntity = {};
  engine::Destroy(gameObject());
}

}  // namespace game

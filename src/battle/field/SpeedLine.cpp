/*
 * Switches the speed line effect on and off by a timer that restarts at each ShowLine, including
 * calls from outside.
 */
#include "battle/field/SpeedLine.h"

#include "battle/field/SceneInstance.h"
#include "battle/sim/IBattleField.h"
#include "engine/core/Time.h"

namespace game {
namespace {
using Kept = SceneInstance<SpeedLine, KeepInstance::First>;
}  // namespace

SpeedLine* SpeedLine::instance() { return Kept::Get(); }

void SpeedLine::Awake() { Kept::Made(this); }

void SpeedLine::OnDestroy() { Kept::Destroyed(this); }

void SpeedLine::ShowLine(bool isShow) {
  if (speedEff) speedEff->SetActive(isShow);
  currentTime = 0.f;
  isHide = !isShow;
}

void SpeedLine::Update() {
  // In other stages the timer stands still and the effect keeps its last visibility.
  const StageState state = CurrentStageState();
  if (state != StageState::CutScene && state != StageState::Battle) return;
  currentTime += engine::Time::deltaTime();
  // isHide starts true, so by default the first lines appear once more than 3 s have been counted.
  if (isHide && currentTime > hideTime)
    ShowLine(true);
  else if (!isHide && currentTime > showTime)
    ShowLine(false);
}

}  // namespace game

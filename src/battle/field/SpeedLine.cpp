#include "battle/field/SpeedLine.h"

#include "battle/sim/IBattleField.h"
#include "engine/core/Time.h"

namespace game {
namespace {
engine::Handle<SpeedLine>& First() {
  static engine::Handle<SpeedLine> first;
  return first;
}
}  // namespace

SpeedLine* SpeedLine::instance() {
  return First().IsAliveAndNotPending() ? First().Get() : nullptr;
}

void SpeedLine::Awake() {
  if (!instance()) First() = engine::Handle<SpeedLine>(this);
}

void SpeedLine::OnDestroy() {
  if (First().Get() == this) First().Reset();
}

void SpeedLine::ShowLine(bool isShow) {
  if (speedEff) speedEff->SetActive(isShow);
  currentTime = 0.f;
  isHide = !isShow;
}

void SpeedLine::Update() {
  const StageState state = CurrentStageState();
  if (state != StageState::CutScene && state != StageState::Battle) return;
  currentTime += engine::Time::deltaTime();
  if (isHide && currentTime > hideTime)
    ShowLine(true);
  else if (!isHide && currentTime > showTime)
    ShowLine(false);
}

}  // namespace game

/*
 * Advances a roll by frame time and returns text only on ticks where the shown number is due for a
 * refresh.
 */
#include "foundation/NumberRoll.h"

#include <cmath>

#include "foundation/NumberUtil.h"

namespace game {

std::optional<std::string> NumberRoll::Tick(float frameTime) {
  if (_targetNumber == 0) return std::nullopt;
  if (curTime > duringTime) {
    // Built before OnStopAnim, which zeroes the target and would leave "0" here.
    std::string text = NumberUtil::UnitFormat(_targetNumber);
    OnStopAnim();
    return text;
  }
  deltaTime += frameTime;
  curTime += frameTime;
  if (deltaTime > intervalTime) {
    deltaTime = 0.f;
    float share = duringTime > 0.f ? curTime / duringTime : 1.f;
    float step = share * static_cast<float>(_targetNumber - _preNumber);
    return NumberUtil::UnitFormat(_preNumber + static_cast<std::int64_t>(std::trunc(step)));
  }
  return std::nullopt;
}

}  // namespace game

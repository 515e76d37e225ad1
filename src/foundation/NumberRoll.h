#pragma once
// State of a rolling number (NumberScrollAnim without its text): every intervalTime it shows a
// value between the shown number and the target, and once duringTime has passed the target.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct NumberRoll {
  float duringTime = 0.8f;
  float intervalTime = 0.05f;
  std::int64_t _preNumber = 0;
  std::int64_t _targetNumber = 0;
  float deltaTime = 0.f;
  float curTime = 0.f;

  // Starts a roll; the timers keep their values.
  void OnUpdateNumber(std::int64_t from, std::int64_t to) {
    _preNumber = from;
    _targetNumber = to;
  }
  void OnStopAnim() {
    _preNumber = _targetNumber = 0;
    deltaTime = curTime = 0.f;
  }
  bool running() const { return _targetNumber != 0; }

  // One frame; the text to show now, if it changes.
  std::optional<std::string> Tick(float frameTime);
};

}  // namespace game

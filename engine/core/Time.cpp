/*
 * Keeps the game clock in one static Clock that moves when Advance is called. Advance adds the
 * frame's scaled time to a debt, which the player loop then pays off by calling BeginFixedStep
 * until it returns false, with EndFixedStep after each step. Time that does not fill a step stays
 * owed for later frames.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Clock {
  double time = 0.0;
  double unscaledTime = 0.0;
  float delta = 0.f;
  float unscaledDelta = 0.f;
  float scale = 1.f;
  std::int64_t frame = 0;
  int targetFrameRate = -1;
  float fixedDelta = 0.02f;
  double fixedTime = 0.0;
  double fixedOwed = 0.0;  // scaled time not yet handed to physics steps
  bool inFixed = false;
};
constexpr float kMaximumDeltaTime = 1.f / 3.f;
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

float Time::deltaTime() { return C().inFixed ? C().fixedDelta : C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::timeAsDouble() { return C().time; }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(C().unscaledTime); }
std::int64_t Time::frameCount() { return C().frame; }
float Time::timeScale() { return C().scale; }

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.f) {
    Log::Error("Time scale must be a finite value of 0 or more, got " + std::to_string(scale));
    return;
  }
  C().scale = scale;
}

float Time::fixedDeltaTime() { return C().fixedDelta; }
void Time::SetFixedDeltaTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.f) {
    Log::Error("The physics step must be a finite time above 0, got " + std::to_string(seconds));
    return;
  }
  C().fixedDelta = seconds;
}
float Time::maximumDeltaTime() { return kMaximumDeltaTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
bool Time::inFixedTimeStep() { return C().inFixed; }

bool Time::BeginFixedStep() {
  Clock& c = C();
  // A step is owed once its time has passed (to a thousandth of a step).
  if (c.fixedOwed + c.fixedDelta * 1e-3 < c.fixedDelta) return false;
  // With 0.05 owed and a step of 0.02, two steps run and 0.01 carries over. The tolerance can
  // admit a step slightly early, so the floor at 0 stops the debt from going negative.
  c.fixedOwed = std::max(0.0, c.fixedOwed - c.fixedDelta);
  c.inFixed = true;
  return true;
}

void Time::EndFixedStep() {
  Clock& c = C();
  if (!c.inFixed) return;
  c.inFixed = false;
  // Moves on only when the step closes, so that fixedTime() reads as the step's start while it
  // runs.
  c.fixedTime += c.fixedDelta;
}

int Time::targetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps <= 0 ? -1 : fps; }

void Time::Advance(float realDelta) {
  Clock& c = C();
  if (!std::isfinite(realDelta) || realDelta < 0.f) realDelta = 0.f;
  c.unscaledDelta = realDelta;
  c.delta = realDelta * c.scale;
  c.unscaledTime += realDelta;
  c.time += c.delta;
  // Only the physics debt is capped, while time takes the whole delta. After a one-second hitch at
  // scale 1, about 0.333 is owed, or 16 steps of 0.02 instead of 50.
  c.fixedOwed += std::min(c.delta, kMaximumDeltaTime);
  ++c.frame;
}

void Time::Reset() { C() = Clock{}; }

}  // namespace engine

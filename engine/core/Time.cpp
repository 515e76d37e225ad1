#include "engine/core/Time.h"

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
};
Clock& C() {
  static Clock c;
  return c;
}
}  // namespace

float Time::deltaTime() { return C().delta; }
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

int Time::targetFrameRate() { return C().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { C().targetFrameRate = fps <= 0 ? -1 : fps; }

void Time::Advance(float realDelta) {
  Clock& c = C();
  if (!std::isfinite(realDelta) || realDelta < 0.f) realDelta = 0.f;
  c.unscaledDelta = realDelta;
  c.delta = realDelta * c.scale;
  c.unscaledTime += realDelta;
  c.time += c.delta;
  ++c.frame;
}

void Time::Reset() { C() = Clock{}; }

}  // namespace engine

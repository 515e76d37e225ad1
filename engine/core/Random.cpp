/*
 * Draws integers, floats and points from one Mersenne Twister held in a function-local static
 * together with its last seed. Each draw advances that shared engine, so adding, removing or
 * reordering draws changes the values that follow. The float and point functions all build on
 * value().
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
struct Source {
  std::uint32_t seed = Random::Engine::default_seed;
  Random::Engine engine{Random::Engine::default_seed};
};
Source& S() {
  static Source s;
  return s;
}
}  // namespace

void Random::Seed(std::uint32_t seed) {
  S().seed = seed;
  S().engine.seed(seed);
}

std::uint32_t Random::seed() { return S().seed; }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Long arithmetic so that the span of [INT_MIN, INT_MAX) does not overflow.
  std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
  return static_cast<int>(d(S().engine));
}

float Random::Range(float min, float max) {
  // A non-finite bound would turn the interpolation into NaN or infinity, so min is returned if
  // finite, else 0, and no draw is used up.
  if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : 0.f;
  if (max < min) std::swap(min, max);
  return min + (max - min) * value();
}

float Random::value() {
  // 24 random bits over 2^24 - 1: both ends reachable.
  std::uint32_t bits = S().engine() >> 8;
  return static_cast<float>(bits) / 16777215.f;
}

Vector2 Random::insideUnitCircle() {
  // Area grows with the square of the radius; without the root, points would crowd the centre.
  float r = std::sqrt(value());
  float a = value() * 2.f * Mathf::PI;
  return {r * std::cos(a), r * std::sin(a)};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.f, 1.f);
  float a = value() * 2.f * Mathf::PI;
  float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Random::Engine& Random::generator() { return S().engine; }

}  // namespace engine

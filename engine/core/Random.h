#pragma once
// The one seedable source of random numbers. Every draw of the game goes through it, so a run
// with the same seed and the same inputs repeats exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  using Engine = std::mt19937;

  static void Seed(std::uint32_t seed);
  // The seed given last (5489, the generator's default, before any).
  static std::uint32_t seed();

  // [min, max): max exclusive; returns min when max <= min.
  static int Range(int min, int max);
  // [min, max]: both inclusive; the bounds may come in either order.
  static float Range(float min, float max);
  // [0, 1], both inclusive.
  static float value();
  // A uniformly drawn point inside the unit circle / on the unit sphere.
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();

  // The generator itself, for std::shuffle and distributions.
  static Engine& generator();
};

}  // namespace engine

/*
 * Tests whether a point lies in a sector in front of a unit, and computes points on a jump arc.
 * The entity overload only looks up the position and leaves the test to the other one.
 */
#include "foundation/Extension.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "foundation/BattleLink.h"

namespace game {
namespace {
engine::Vector3 Normalised(const engine::Vector3& v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Written as a negation so that a NaN length also gives zero. A zero forward makes the dot
  // product 0, an angle of about 90 degrees.
  if (!(len > 1e-5f)) return {0.f, 0.f, 0.f};
  return {v.x / len, v.y / len, v.z / len};
}
}  // namespace

bool Extension::IsInArea(const std::optional<engine::Vector3>& position,
                         const engine::Vector3& forward, const engine::Vector3& target,
                         float testDegree, float testRadias) {
  if (!position) return false;
  const engine::Vector3& p = *position;
  engine::Vector3 d{target.x - p.x, target.y - p.y, target.z - p.z};
  if (testRadias > 0.f) {
    float sq = d.x * d.x + d.y * d.y + d.z * d.z;
    if (sq > testRadias * testRadias) return false;
  }
  if (testDegree >= 360.f) return true;
  // A target on the unit's own spot has no direction to measure, so it counts as inside.
  if (p.x == target.x && p.y == target.y && p.z == target.z) return true;
  engine::Vector3 f = Normalised(forward);
  engine::Vector3 n = Normalised(d);
  float dot = f.x * n.x + f.y * n.y + f.z * n.z;
  // Rounding can push the dot product of two unit vectors just past 1: clamp it.
  if (std::isnan(dot)) return false;
  dot = std::clamp(dot, -1.f, 1.f);
  float angle = std::acos(dot) * 57.29578f;
  // The sector is centred on forward: a testDegree of 90 accepts up to 45 degrees to either side.
  return angle <= testDegree / 2.f;
}

bool Extension::IsInArea(engine::ecs::Entity entity, const engine::Vector3& forward,
                         const engine::Vector3& target, float testDegree, float testRadias) {
  return IsInArea(BattleLink::EntityPosition(entity), forward, target, testDegree, testRadias);
}

engine::Vector2 Extension::Parabola(const engine::Vector2& start, const engine::Vector2& end,
                                    float height, float t) {
  float c = std::clamp(t, 0.f, 1.f);
  float x = start.x + (end.x - start.x) * c;
  // The arc term peaks at t = 0.5, where 4 * height * 0.25 is exactly `height`, and is 0 at t = 0
  // and t = 1.
  float y = start.y + (end.y - start.y) * c + 4.f * height * (t - t * t);
  return {x, y};
}

engine::RectTransform* Extension::RectTf(engine::Transform* t) {
  return dynamic_cast<engine::RectTransform*>(t);
}

}  // namespace game

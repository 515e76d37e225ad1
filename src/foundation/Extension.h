#pragma once
// Geometry helpers: the sector test of targets and damage areas, and the jump arc.
#include <optional>

#include "engine/core/Math.h"
#include "engine/ecs/Entity.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace game {

class Extension {
 public:
  // Whether `target` lies in the sector of a unit at `position` facing `forward`: within
  // `testRadias` (inclusive; 0 or less: no limit) and within `testDegree` / 2 of forward
  // (360 or more: all around). No position (a missing unit) gives false. The battle calls
  // this with its entity's position component.
  static bool IsInArea(const std::optional<engine::Vector3>& position,
                       const engine::Vector3& forward, const engine::Vector3& target,
                       float testDegree, float testRadias);

  // The same for a battle unit, at the position the battle registered (BattleLink); a missing
  // unit or one without a position gives false.
  static bool IsInArea(engine::ecs::Entity entity, const engine::Vector3& forward,
                       const engine::Vector3& target, float testDegree, float testRadias);

  // Point of a jump arc from start to end at t: x and the base line's y interpolate with t
  // clamped to 0..1; the arc adds 4 * height * (t - t^2) with t as given.
  static engine::Vector2 Parabola(const engine::Vector2& start, const engine::Vector2& end,
                                  float height, float t);

  // The transform as a UI rect transform, or null when it is none (or null).
  static engine::RectTransform* RectTf(engine::Transform* t);
};

}  // namespace game

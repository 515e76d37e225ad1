/*
 * Answers ray queries by walking the list of all colliders, with no spatial index, so the cost
 * grows with their number. Each query first checks its ray, then filters colliders by state, layer
 * and trigger rule, and only then tests the shape. The global trigger setting is the one piece of
 * state held here.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
// Setting and reset handler are both set up on first use; the hooked flag keeps the handler from
// being added at every call.
bool& HitTriggers() {
  static bool hit = true;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    PlayerLoop::AddResetHandler([] { hit = true; });
  }
  return hit;
}

bool Usable(const Collider& c, int layerMask, QueryTriggerInteraction triggers) {
  if (!c.IsQueryable()) return false;
  int layer = c.gameObject()->layer();
  // The cast makes the shift work on plain bits, as masks such as AllLayers are negative ints. The
  // default mask has bit 2 clear, so layer 2 is skipped.
  if (layer < 0 || layer > 31 || ((static_cast<unsigned>(layerMask) >> layer) & 1u) == 0)
    return false;
  if (c.isTrigger) {
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    // The global setting counts only for UseGlobal; Collide lets triggers through whatever it
    // says.
    if (triggers == QueryTriggerInteraction::UseGlobal && !HitTriggers()) return false;
  }
  return true;
}

bool ValidQuery(const Ray& ray, float maxDistance) {
  // An infinite maxDistance is allowed, but NaN is not. A squared length of 0.5 tells a unit
  // direction (1) from a zero one (0).
  return !std::isnan(maxDistance) && maxDistance >= 0.f && ray.direction.sqrMagnitude() > 0.5f &&
         std::isfinite(ray.origin.x) && std::isfinite(ray.origin.y) && std::isfinite(ray.origin.z);
}
}  // namespace

bool Physics::queriesHitTriggers() { return HitTriggers(); }
void Physics::SetQueriesHitTriggers(bool hit) { HitTriggers() = hit; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  if (!ValidQuery(ray, maxDistance)) return false;
  bool found = false;
  RaycastHit best;
  for (Collider* c : Collider::All()) {
    if (!Usable(*c, layerMask, triggers)) continue;
    RaycastHit h;
    // Strictly less, so of two colliders at the same distance the one created first wins.
    if (c->Raycast(ray, h, maxDistance) && (!found || h.distance < best.distance)) {
      best = h;
      found = true;
    }
  }
  // On a miss the caller's hit is left as it was.
  if (found) hit = best;
  return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  RaycastHit h;
  return Raycast(Ray(origin, direction), h, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (!ValidQuery(ray, maxDistance)) return hits;
  for (Collider* c : Collider::All()) {
    if (!Usable(*c, layerMask, triggers)) continue;
    RaycastHit h;
    if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
  }
  // Stable, so equal distances stay in creation order and the first entry agrees with Raycast().
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
  return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

}  // namespace engine

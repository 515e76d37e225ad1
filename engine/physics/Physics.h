#pragma once
// Physics queries against the colliders of the loaded scenes.
//
//   RaycastHit hit;
//   if (Physics::Raycast(camera->ScreenPointToRay(pos), hit, Mathf::Infinity, 1 << 4)) ...
//
// A layer mask selects objects by GameObject::layer (bit n = layer n). Only enabled colliders on
// active objects are hit. Equal distances keep the colliders' creation order.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // Whether rays hit trigger colliders when a query says UseGlobal (true by default; an engine
  // reset restores it).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // The nearest hit within maxDistance. False for a zero direction or a negative distance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine

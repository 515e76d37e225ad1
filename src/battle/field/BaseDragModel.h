#pragma once
// A board model the player drags: the engine's press, drag and release on its collider become
// StartDrag, Dragging and EndDrag. While held, its children are lifted and the model follows
// the pointer at its press height; at the release it goes back to where it was pressed. The
// "StartBattleRemoveBox" event (the fight start) removes its colliders for good.
#include <functional>

#include "data/ServiceSlot.h"
#include "engine/core/Math.h"
#include "engine/script/MonoBehaviour.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
}  // namespace engine

namespace game {

// What the drag models and the slot markers ask of the board: whether moves are allowed now,
// whether the shelf view (the open card bag) is on, and where a truck's grids and hero seat
// stand. Registered by the board controller; without one nothing drags and markers stay put.
class IDragBoard : public ServiceSlot<IDragBoard> {
 public:
  virtual ~IDragBoard() = default;
  virtual bool CanDrag() const = 0;
  virtual bool BShowShelter() const = 0;
  // World position of a grid's anchor on truck teamId; false when the truck or anchor is missing.
  virtual bool TryGetWorldPosByGridId(int teamId, int gridId, engine::Vector3& pos) const = 0;
  // Drop height of a grid of truck teamId; false when the truck or the grid's height is missing.
  virtual bool TryGetDrawHeight(int teamId, int gridId, float& height) const = 0;
  // World position of truck teamId's hero seat; false when missing.
  virtual bool TryGetHeroSeatPos(int teamId, engine::Vector3& pos) const = 0;
};

class BaseDragModel : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void()>;

  // Filled by the subclass when it is made; copied into the three below when it first runs.
  Callback beginDragCallback;
  Callback dragCallback;
  Callback endDragCallback;

  Callback StartDrag;
  Callback Dragging;
  Callback EndDrag;

  engine::Vector3 StartPos;
  engine::Vector3 tempPos;

  engine::CapsuleCollider* capsule() const;
  engine::BoxCollider* box() const;

  // Lift of the held model's children: 4 in the shelf view, else 6 minus the model's height.
  static constexpr float kShelfLift = 4.f;
  static constexpr float kRoadLift = 6.f;
  static constexpr engine::Vector3 kRestLocal{0.f, 0.5f, 0.f};

  void Awake() override;
  void OnDestroy() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

 private:
  static bool Allowed();
  void RemoveBox();
};

}  // namespace game

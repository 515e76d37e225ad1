/*
 * Carries a pressed model along with the pointer and puts it back on release, calling the drag
 * callbacks on the way. The press stores StartPos, which the drag uses for height and the release
 * for the return. Each mouse step asks the board again whether moves are allowed.
 */
#include "battle/field/BaseDragModel.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "foundation/EventMgr.h"

namespace game {

engine::CapsuleCollider* BaseDragModel::capsule() const {
  return GetComponent<engine::CapsuleCollider>();
}

engine::BoxCollider* BaseDragModel::box() const { return GetComponent<engine::BoxCollider>(); }

bool BaseDragModel::Allowed() {
  IDragBoard* board = IDragBoard::Get();
  return board && board->CanDrag();
}

void BaseDragModel::Awake() {
  // Copied once, so callbacks assigned to the source fields after Awake have no effect.
  StartDrag = beginDragCallback;
  Dragging = dragCallback;
  EndDrag = endDragCallback;
  EventMgr::Instance().AddListener("StartBattleRemoveBox", this, [this] { RemoveBox(); });
}

// The listener captures this and must not outlive the model.
void BaseDragModel::OnDestroy() { EventMgr::Instance().RemoveListener(this); }

void BaseDragModel::RemoveBox() {
  SetEnabled(false);
  if (auto* c = capsule()) engine::Destroy(c);
  if (auto* b = box()) engine::Destroy(b);
}

void BaseDragModel::OnMouseDown() {
  if (!Allowed()) return;
  engine::Transform* t = transform();
  StartPos = t->position();
  // On the road a model at local height 1.5 lifts its children by 4.5.
  const float lift =
      IDragBoard::Get()->BShowShelter() ? kShelfLift : kRoadLift - t->localPosition().y;
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* child = t->GetChild(i);
    engine::Vector3 p = child->localPosition();
    p.y += lift;
    child->SetLocalPosition(p);
  }
  if (StartDrag) StartDrag();
}

void BaseDragModel::OnMouseDrag() {
  if (!Allowed()) return;
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // Keeps the model's own screen depth and replaces only x and y, so the pointer is projected
    // back at that depth.
    tempPos = cam->WorldToScreenPoint(transform()->position());
    tempPos.x = pointer.x;
    tempPos.y = pointer.y;
    engine::Vector3 world = cam->ScreenToWorldPoint(tempPos);
    world.y = StartPos.y;
    transform()->SetPosition(world);
  }
  if (Dragging) Dragging();
}

void BaseDragModel::OnMouseUp() {
  if (!Allowed()) return;
  engine::Transform* t = transform();
  // Children are set to a fixed rest position, not lowered by the lift, so a lift that changed
  // during the drag leaves no offset.
  for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->SetLocalPosition(kRestLocal);
  // Runs before the position is restored, so the callback still sees the drop point.
  if (EndDrag) EndDrag();
  t->SetPosition(StartPos);
}

}  // namespace game

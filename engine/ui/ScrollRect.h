#pragma once
// A scroll view: the content rect moves inside the viewport (its own rect when no viewport is
// set) when dragged, along the enabled axes. normalizedPosition is (0, 0) with the content's
// bottom left at the viewport's bottom left and (1, 1) at its top right; (0, 1) shows the top
// left. Every change of the content's place, the content's size or the viewport's size reports
// the normalised position on onValueChanged (checked in LateUpdate).
// Movement types: Unrestricted; Elastic (pulled back past the edges, default); Clamped.
// With inertia the content glides on after a drag, slowing by decelerationRate per second;
// velocity is in canvas units per second and follows the drag. Time is unscaled.
// Other widgets may hand their drags on: scroll->OnBeginDrag(e); scroll->OnDrag(e); ...
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect, UIBehaviour>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  using ScrollRectEvent = UIEvent<Vector2>;

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.f;
  ScrollRectEvent onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero(); }

  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void LateUpdate() override;
  void OnDisable() override;

  // The viewport actually used.
  RectTransform* viewRect() const;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;  // in viewport space, grown to the view's size when smaller
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPositionAxis(float value, int axis);
  void UpdatePrevData();

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Bounds prevContentBounds_, prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace engine

#pragma once
// Transform of a UI element: a rectangle placed relative to its parent's rectangle.
//   anchorMin / anchorMax  the corners of the anchor area, as fractions of the parent rect
//   pivot                  the point of the own rect that anchoredPosition places (0..1)
//   anchoredPosition       the pivot's offset from the anchor reference point (the point of the
//                          anchor area at the pivot's fractions)
//   sizeDelta              the size minus the anchor area's size
// The rect is in the element's own local space (its origin is the pivot). An element whose
// parent is not a RectTransform sees a parent rect of size zero at the parent's origin.
// anchoredPosition is kept when the parent's rect changes (the local position follows), and is
// recomputed when localPosition is set directly.
// Add it in place of the Transform: go->AddComponent<RectTransform>().
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() = default;
  std::unique_ptr<Component> Clone() const override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const {
    EnsureSynced();
    return anchoredPosition_;
  }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector3 anchoredPosition3D() const {
    EnsureSynced();
    return {anchoredPosition_.x, anchoredPosition_.y, localPosition().z};
  }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  void SetSizeDelta(Vector2 v);

  // Offsets of the lower left / upper right corner from the matching anchor corner.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rectangle in local space.
  Rect rect() const;
  // Corners in local / world space: bottom left, top left, top right, bottom right.
  void GetLocalCorners(Vector3 corners[4]) const;
  void GetWorldCorners(Vector3 corners[4]) const;

  // Sets the size along an axis, keeping the anchors (sizeDelta changes).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one parent edge at an inset from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rect (zero when the parent is not a RectTransform).
  Rect GetParentRect() const;
  RectTransform* parentRect() const;

  // Called by layout and canvases after they changed values of many elements at once; callers
  // never need it otherwise.
  void ForceUpdateRectTransforms() { Resync(); }

 protected:
  RectTransform(const RectTransform& other);
  void OnParentChanged(Transform* oldParent) override;
  void OnLocalPoseChanged() override;

 private:
  Vector2 AnchorReference() const;
  // A rect transform swapped in for a Transform takes over its local position: the anchored
  // position is derived from it on first use.
  void EnsureSynced() const;
  // Moves localPosition to where anchoredPosition puts it, then lets the children follow.
  void Resync();
  void ChildrenFollow();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  mutable Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.f, 100.f};
  mutable bool synced_ = false;
  bool syncing_ = false;
};

// Helpers for screen points on overlay canvases, where world space is screen pixels.
struct RectTransformUtility {
  // The screen point in the rect's local space; false when the rect is degenerate.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  // The screen point of a world position on an overlay canvas.
  static Vector2 WorldToScreenPoint(Vector3 worldPosition) { return worldPosition.xy(); }
};

}  // namespace engine

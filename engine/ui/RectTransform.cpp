/*
 * Keeps a rectangle placed relative to its parent's rectangle. Anchors, pivot, sizeDelta and
 * anchoredPosition are the inputs; sizes are worked out on demand up the parent chain, while
 * localPosition is written by Resync, which then walks down the child rects. A direct change of
 * localPosition goes the other way and rewrites anchoredPosition. The syncing_ flag keeps the two
 * directions from feeding each other.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

// Reads anchoredPosition through the getter, so a source that has not yet derived it does so first
// and the copy can start out synced.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition()),
      sizeDelta_(other.sizeDelta_),
      synced_(true) {}

void RectTransform::EnsureSynced() const {
  if (synced_) return;
  synced_ = true;
  Vector2 ref = AnchorReference();
  Vector3 lp = localPosition();
  anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
}

std::unique_ptr<Component> RectTransform::Clone() const {
  return std::unique_ptr<Component>(new RectTransform(*this));
}

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::GetParentRect() const {
  if (RectTransform* p = parentRect()) return p->rect();
  return {};
}

// Blends the anchor corners by the pivot. With anchors 0 to 1 and pivot 0.25, the reference lies a
// quarter of the way across the parent rect.
Vector2 RectTransform::AnchorReference() const {
  Rect pr = GetParentRect();
  Vector2 f(anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
            anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
  return {pr.x + pr.width * f.x, pr.y + pr.height * f.y};
}

// Recurses up through parent rects, so nothing is cached. A parent 200 wide, anchors 0 to 1 and
// sizeDelta -20 give width 180; pivot 0.5 puts the left edge at -90.
Rect RectTransform::rect() const {
  Rect pr = GetParentRect();
  Vector2 size(pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.x, r.y, 0.f};
  corners[1] = {r.x, r.y + r.height, 0.f};
  corners[2] = {r.x + r.width, r.y + r.height, 0.f};
  corners[3] = {r.x + r.width, r.y, 0.f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  GetLocalCorners(corners);
  Matrix4x4 m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

void RectTransform::Resync() {
  EnsureSynced();
  Vector2 ref = AnchorReference();
  Vector3 lp = localPosition();
  Vector3 want(ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z);
  if (want.x != lp.x || want.y != lp.y) {
    // Without the flag, OnLocalPoseChanged would derive anchoredPosition back from the position
    // being written.
    syncing_ = true;
    SetLocalPosition(want);
    syncing_ = false;
  }
  // Runs even when this element did not move, because its size may have changed and the children's
  // anchor references depend on it.
  ChildrenFollow();
}

// Descends through direct RectTransform children only. Rects below a plain Transform see a zero
// parent rect, so a size change here cannot affect them.
void RectTransform::ChildrenFollow() {
  for (Transform* c : children())
    if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->Resync();
}

void RectTransform::OnLocalPoseChanged() {
  if (syncing_) return;
  synced_ = true;
  Vector2 ref = AnchorReference();
  Vector3 lp = localPosition();
  anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::OnParentChanged(Transform* oldParent) {
  (void)oldParent;
  EnsureSynced();
  // A move that kept the world pose has already derived anchoredPosition from the new local
  // position; one that kept the local values keeps anchoredPosition and places the element by
  // it under the new parent's rect.
  Vector2 ref = AnchorReference();
  Vector3 lp = localPosition();
  if (Vector2(lp.x - ref.x, lp.y - ref.y) != anchoredPosition_)
    Resync();
  else
    ChildrenFollow();
}

// The sync must come before the anchor changes: a pending anchoredPosition has to be derived
// against the old reference point, or the element would jump. The other anchor, pivot and size
// setters keep the same order.
void RectTransform::SetAnchorMin(Vector2 v) {
  EnsureSynced();
  anchorMin_ = v;
  Resync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  EnsureSynced();
  anchorMax_ = v;
  Resync();
}
void RectTransform::SetPivot(Vector2 v) {
  EnsureSynced();
  pivot_ = v;
  Resync();
}
// Needs no sync first, since the new value replaces whatever would have been derived.
void RectTransform::SetAnchoredPosition(Vector2 v) {
  synced_ = true;
  anchoredPosition_ = v;
  Resync();
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  synced_ = true;
  anchoredPosition_ = v.xy();
  Vector3 lp = localPosition();
  // Depth is written separately because Resync carries the current z over unchanged.
  if (lp.z != v.z) {
    syncing_ = true;
    SetLocalPosition({lp.x, lp.y, v.z});
    syncing_ = false;
  }
  Resync();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  EnsureSynced();
  sizeDelta_ = v;
  Resync();
}

Vector2 RectTransform::offsetMin() const {
  EnsureSynced();
  return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
  EnsureSynced();
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}
// Moves the lower left corner and leaves the upper right one in place. From offsets -50 and 50
// with pivot 0.5, setting -30 shrinks sizeDelta to 80 and shifts the pivot by 10, so the other
// offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
  Resync();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
  Resync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  EnsureSynced();
  int i = static_cast<int>(axis);
  Vector2 parentSize = GetParentRect().size();
  // Removes the part of the size that the anchors already supply: size 150 in a parent 200 wide
  // with anchors 0 to 1 stores -50.
  sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  Resync();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  EnsureSynced();
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = (edge == Edge::Top || edge == Edge::Right);
  float anchor = end ? 1.f : 0.f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // The inset is measured inward, so it is negative from the top or right. Inset 10, size 50 and
  // pivot 0.5 from the right give -35, which puts the right edge at -10.
  anchoredPosition_[axis] =
      end ? -inset - size * (1.f - pivot_[axis]) : inset + size * pivot_[axis];
  Resync();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              Vector2& localPoint) {
  if (!rect) return false;
  Matrix4x4 m = rect->localToWorldMatrix();
  // A rect scaled to nothing on some axis has no usable inverse; localPoint is then left
  // untouched.
  if (std::fabs(m.determinant()) < 1e-12f) return false;
  Vector3 p = rect->worldToLocalMatrix().MultiplyPoint3x4({screenPoint.x, screenPoint.y, 0.f});
  localPoint = p.xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  Rect r = rect->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine

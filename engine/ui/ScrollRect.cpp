/*
 * Scrolls a content rect behind a view by changing its anchoredPosition. Drags, the wheel and
 * normalized positions move the content directly, while LateUpdate adds the motion that goes on
 * without a drag: the spring back from beyond an edge, and inertia. Limits come from content and
 * view bounds, both in the view's local space, which CalculateOffset turns into the shift that
 * closes a gap at an edge. LateUpdate finally compares the state with the last recorded one and
 * raises onValueChanged, so moves from all these paths are reported there.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
// Maps an overshoot to a shorter visible one that grows ever more slowly and stays below viewSize.
// An overshoot of 100 in a view of 200 gives about 43; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  return (1.f - (1.f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.f))) * viewSize *
         Mathf::Sign(overStretching);
}

// Critically damped spring step. The caller must keep velocity between calls, since it carries the
// motion from one frame to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // A step that reaches or passes the target ends exactly on it, so the spring does not swing to
  // the other side.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = deltaTime > 0.f ? (out - target) / deltaTime : 0.f;
  }
  return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* v = viewRect();
  if (!v) return {};
  Rect r = v->rect();
  return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

// Takes the box around the content's four corners in view space, so a scaled or rotated content is
// still covered.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Matrix4x4 toView = v->worldToLocalMatrix();
  Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(-Mathf::Infinity, -Mathf::Infinity);
  for (auto& w : corners) {
    Vector3 p = toView.MultiplyPoint3x4(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  Bounds b{mn, mx};
  // A content smaller than the view counts as the view's size, placed by its pivot.
  Bounds view = ViewBounds();
  Vector2 size = b.size(), centre = b.center(), pivot = c->pivot();
  Vector2 excess = view.size() - size;
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.f) {
      // Grows the box away from the pivot. A content 40 high in a view of 100 with pivot 1 has its
      // centre lowered by 30, so the top edge stays where it was and the added space lies below.
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = view.size()[a];
    }
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift still needed after the content moves by delta, or zero on an axis that is
// disabled or within limits. For a view 0 to 100 and content 0 to 300, a delta of 20 leaves a gap
// on the left and returns -20; a delta of -220 returns 20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds cb = ContentBounds();
  Bounds vb = ViewBounds();
  Vector2 mn = cb.min, mx = cb.max;
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = vb.max.x - mx.x;
    float minOffset = vb.min.x - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = vb.max.y - mx.y;
    float minOffset = vb.min.y - mn.y;
    // The top edge is tested first here, as the left edge is for x, so it wins if both edges show
    // a gap.
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Holds disabled axes at their current value, so callers may pass a full position without checking
// the axes.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal) position.x = cur.x;
  if (!vertical) position.y = cur.y;
  if (position != cur) c->SetAnchoredPosition(position);
}

float ScrollRect::horizontalNormalizedPosition() const {
  Bounds cb = ContentBounds(), vb = ViewBounds();
  float hidden = cb.size().x - vb.size().x;
  // With nothing hidden there is no range to divide by, so the result is just one end or the
  // other.
  if (hidden <= 0.f || Mathf::Approximately(cb.size().x, vb.size().x))
    return vb.min.x > cb.min.x ? 1.f : 0.f;
  // The share of the hidden length lying before the view: view 0 to 100 and content -50 to 250
  // give 50 / 200 = 0.25.
  return (vb.min.x - cb.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds cb = ContentBounds(), vb = ViewBounds();
  float hidden = cb.size().y - vb.size().y;
  if (hidden <= 0.f || Mathf::Approximately(cb.size().y, vb.size().y))
    return vb.min.y > cb.min.y ? 1.f : 0.f;
  return (vb.min.y - cb.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPositionAxis(v.x, 0);
  SetNormalizedPositionAxis(v.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c || !std::isfinite(value)) return;
  Bounds cb = ContentBounds(), vb = ViewBounds();
  float hidden = cb.size()[axis] - vb.size()[axis];
  // Inverse of the getters: 0.25 with 200 hidden puts the content's lower edge 50 below the
  // view's. Values outside 0 to 1 are not clamped and place the content past an edge.
  float contentMin = vb.min[axis] - value * hidden;
  // Content bounds are in viewport space; an unscaled, unrotated content moves 1:1.
  float newPos = c->anchoredPosition()[axis] + contentMin - cb.min[axis];
  Vector2 ap = c->anchoredPosition();
  if (std::fabs(ap[axis] - newPos) > 0.01f) {
    ap[axis] = newPos;
    c->SetAnchoredPosition(ap);
    // Stops leftover inertia from carrying the content away from the position just set.
    velocity_[axis] = 0.f;
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  // Pressing stops a gliding content even if no drag follows.
  velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
  RectTransform* v = viewRect();
  if (!v || !content) return;
  pointerStartLocalCursor_ = Vector2::zero();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(v, eventData.position,
                                                           pointerStartLocalCursor_);
  // OnDrag measures from this start pair instead of adding up steps, so corrections at an edge do
  // not build up and the content stays tied to the pointer.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_) return;
  if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
  RectTransform* v = viewRect();
  RectTransform* c = content.Get();
  if (!v || !c) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(v, eventData.position, local))
    return;
  Vector2 pointerDelta = local - pointerStartLocalCursor_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds vb = ViewBounds();
    // The offset has already put the content back at the edge; subtracting the damped part lets it
    // out again by less. An offset of -100 in a view of 200 leaves it about 43 past the edge.
    if (offset.x != 0.f) position.x -= RubberDelta(offset.x, vb.size().x);
    if (offset.y != 0.f) position.y -= RubberDelta(offset.y, vb.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive() || !content) return;
  Vector2 delta = eventData.scrollDelta;
  // Wheel up is positive, but showing what lies above means moving the content down.
  delta.y *= -1.f;
  if (vertical && !horizontal) {
    // On a single-axis view the stronger wheel direction drives that axis, so a sideways wheel can
    // scroll a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.f;
  }
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero();
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : Vector2::zero();
  prevContentBounds_ = ContentBounds();
  prevViewBounds_ = ViewBounds();
  hasPrev_ = true;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Unscaled time keeps the motion going when game time is slowed or stopped.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2::zero());
  if (!dragging_ && dt > 0.f && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // Each axis picks its own motion, so one can spring back while the other still glides.
      if (movementType == MovementType::Elastic && offset[a] != 0.f) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(c->anchoredPosition()[a], c->anchoredPosition()[a] + offset[a],
                                 speed, elasticity, dt);
        if (std::fabs(speed) < 1.f) speed = 0.f;
        velocity_[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay per second independent of the frame rate. Speeds
        // below 1 are cut to zero so the glide ends.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[a]) < 1.f) velocity_[a] = 0.f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Checked again because inertia may have carried the content past an edge in this very step.
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.f) {
    // Must run before UpdatePrevData overwrites prevPosition_. Blending over frames smooths the
    // speed that remains for inertia after release.
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.f);
  }
  // Comparing bounds as well as position also catches a resized view or content. The first pass
  // only records the state and raises no event.
  if (!hasPrev_ || !(ViewBounds() == prevViewBounds_) || !(ContentBounds() == prevContentBounds_) ||
      c->anchoredPosition() != prevPosition_) {
    bool first = !hasPrev_;
    UpdatePrevData();
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace engine

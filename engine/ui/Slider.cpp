/*
 * Keeps a slider's value, its fill and handle, and its listeners in step. Changes to the value or
 * the limits end in Set, which clamps, stores, redraws and then notifies. Pointer input takes the
 * same way: UpdateDrag turns the pointer's place into a 0..1 fraction and hands it to
 * SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

float Slider::ClampValue(float v) const {
  // NaN and infinities fall back to minValue_, so they never reach the anchors. The limits are
  // sorted below because minValue_ may be above maxValue_.
  if (!std::isfinite(v)) v = minValue_;
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

void Slider::Set(float v, bool sendCallback) {
  float n = ClampValue(v);
  if (value_ == n) {
    // An unchanged value can still need redrawing: 5 in 0..10 sits at 0.5, but at 0.25 once the
    // maximum becomes 20.
    UpdateVisuals();
    return;
  }
  value_ = n;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(n);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
    // Reversed, the fill grows from the far edge: n = 0.25 gives anchors 0.75 to 1. Anchors on the
    // other axis stay as they are.
    if (reverse()) {
      amin[a] = 1.f - n;
      amax[a] = 1.f;
    } else {
      amin[a] = 0.f;
      amax[a] = n;
    }
    fill->SetAnchorMin(amin);
    fill->SetAnchorMax(amax);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
    float p = reverse() ? 1.f - n : n;
    amin[a] = p;
    amax[a] = p;
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.Get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.Get()) area = f->parentRect();
  if (!area) area = rectTransform();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, local))
    return;
  Rect r = area->rect();
  int a = axis();
  float extent = r.size()[a];
  // Written as a negation so that a NaN extent is turned away along with zero and negative ones.
  if (!(extent > 0.f)) return;
  // With an area starting at -50 and 200 long, local 0 gives 0.25, or 0.75 when reversed.
  float t = Mathf::Clamp01((local[a] - r.position()[a]) / extent);
  SetNormalizedValue(reverse() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base call comes first, so the pressed flag is set even when the checks below stop the
  // drag.
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

}  // namespace engine

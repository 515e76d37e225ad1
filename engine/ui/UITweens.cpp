/*
 * Each function pairs a getter and a setter for one property and hands them to Make, which builds
 * the tween on a handle to the target. The tween library then reads the start value and writes the
 * steps through these two functions.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"

namespace engine {

namespace {
// A null target logs a warning under the caller's name and gives a default Tween.
template <class T, class Get, class Set, class V>
Tween Make(T* target, const char* what, Get get, Set set, V end, float duration) {
  if (!target) {
    Log::Warning(std::string(what) + ": no target");
    return {};
  }
  // The lambdas outlive this call, so they hold a handle and not the raw pointer. Once the target
  // is gone, a read gives V{} and a write does nothing.
  Handle<T> h(target);
  return DOTween::To([h, get]() { return h ? get(*h) : V{}; },
                     [h, set](V v) {
                       if (h) set(*h, v);
                     },
                     end, duration)
      .SetTarget(h);
}
}  // namespace

Tween DOAnchorPos(RectTransform* t, Vector2 end, float duration) {
  return Make(
      t, "DOAnchorPos", [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween DOAnchorPosX(RectTransform* t, float endX, float duration) {
  return Make(
      t, "DOAnchorPosX", [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float x) {
        // The y is read afresh at each step, so a DOAnchorPosY running alongside keeps its
        // progress.
        r.SetAnchoredPosition({x, r.anchoredPosition().y});
      },
      endX, duration);
}

Tween DOAnchorPosY(RectTransform* t, float endY, float duration) {
  return Make(
      t, "DOAnchorPosY", [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float y) {
        r.SetAnchoredPosition({r.anchoredPosition().x, y});
      },
      endY, duration);
}

Tween DOSizeDelta(RectTransform* t, Vector2 end, float duration) {
  return Make(
      t, "DOSizeDelta", [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, end, duration);
}

Tween DOFillAmount(Image* t, float end, float duration) {
  return Make(
      t, "DOFillAmount", [](Image& i) { return i.fillAmount(); },
      [](Image& i, float v) { i.SetFillAmount(v); }, end, duration);
}

}  // namespace engine

/*
 * Fades a graphic's renderer alpha over time, works out the colour it is shown in, and tests
 * whether a screen point hits it. CrossFadeAlpha with a positive duration records the fade, Update
 * advances it, and displayedColor multiplies the result in without changing color_. Setting the
 * renderer alpha directly stops a running fade.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace engine {

void Graphic::SetCanvasRendererAlpha(float a) {
  fading_ = false;
  rendererAlpha_ = a;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The negated test sends NaN down the instant path too, so Update never divides by a zero
  // fadeDuration_.
  if (!(duration > 0.f)) {
    SetCanvasRendererAlpha(alpha);
    return;
  }
  fadeFrom_ = rendererAlpha_;
  fadeTo_ = alpha;
  fadeDuration_ = duration;
  fadeElapsed_ = 0.f;
  fadeUnscaled_ = ignoreTimeScale;
  fading_ = true;
}

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::Update() {
  if (!fading_) return;
  fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  float t = fadeElapsed_ / fadeDuration_;
  if (t >= 1.f) {
    rendererAlpha_ = fadeTo_;
    fading_ = false;
  } else {
    rendererAlpha_ = Mathf::LerpUnclamped(fadeFrom_, fadeTo_, t);
  }
}

Color Graphic::displayedColor() const {
  Color c = color_;
  c.a *= rendererAlpha_ * CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

Canvas* Graphic::canvas() const { return FindCanvas(gameObject()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  if (!isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint)) return false;
  for (const Transform* t = rt; t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    for (Mask* m : g->GetComponents<Mask>())
      if (!m->IsRaycastLocationValid(screenPoint)) return false;
    for (RectMask2D* m : g->GetComponents<RectMask2D>())
      if (!m->IsRaycastLocationValid(screenPoint)) return false;
    // An enabled canvas with overrideSorting ends the mask walk, so masks further up don't clip
    // it. Masks on the canvas's own object have already been tested by then.
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting)
      break;
  }
  return CanvasGroup::AllowsRaycasts(gameObject());
}

}  // namespace engine

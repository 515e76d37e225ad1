#pragma once
// Base of everything drawn on a canvas (Image, RawImage, Text): a colour, whether it takes the
// pointer (raycastTarget), and the layout sizes it asks for.
// The displayed colour is the colour times the renderer alpha (CrossFadeAlpha) times the alpha
// of the canvas groups above.
#include "engine/core/Math.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class Graphic : public UIBehaviour, public IColorTarget {
 public:
  bool raycastTarget = true;

  Color color() const { return color_; }
  // DOColor / DOFade tween this colour.
  Color GetColor() const override { return color_; }
  void SetColor(const Color& c) override { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // The renderer's own alpha: CrossFadeAlpha moves it to `alpha` over `duration` seconds
  // (scaled time unless ignoreTimeScale); a duration of 0 or less sets it at once.
  float canvasRendererAlpha() const { return rendererAlpha_; }
  void SetCanvasRendererAlpha(float a);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  Color displayedColor() const;

  // The nearest enabled canvas.
  Canvas* canvas() const;

  // Whether a pointer at this screen point hits the graphic: active, inside its rect, inside
  // every mask above it, and no canvas group above it stops raycasts. raycastTarget is checked
  // by the raycaster, not here.
  virtual bool Raycast(Vector2 screenPoint) const;

  // Sizes the rect to the graphic's own content (sprite, texture); nothing by default.
  virtual void SetNativeSize() {}

  // Layout input; -1 means "no opinion".
  virtual float minWidth() const { return 0.f; }
  virtual float minHeight() const { return 0.f; }
  virtual float preferredWidth() const { return 0.f; }
  virtual float preferredHeight() const { return 0.f; }
  virtual float flexibleWidth() const { return -1.f; }
  virtual float flexibleHeight() const { return -1.f; }

  // An object without a RectTransform gets one (in place of its Transform, keeping its place).
  void Awake() override;
  void Update() override;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;

 private:
  Color color_ = Color::white();
  float rendererAlpha_ = 1.f;
  // A running CrossFadeAlpha.
  float fadeFrom_ = 1.f, fadeTo_ = 1.f, fadeDuration_ = 0.f, fadeElapsed_ = 0.f;
  bool fading_ = false, fadeUnscaled_ = false;
};

}  // namespace engine

#pragma once
// A canvas holds UI elements. A root canvas (no enabled canvas above it) lies over the whole
// screen: its rect is the screen size divided by the scale factor, its world position the
// screen centre and its scale the scale factor, so world space on a canvas is screen pixels
// (origin bottom left, y up). A nested canvas is an ordinary element of its parent canvas
// unless it overrides sorting, in which case its own sortingOrder places it among the others.
// Higher sorting orders are drawn over (and take the pointer before) lower ones; inside one
// sorting order, later elements in hierarchy order are over earlier ones.
// Pointer input reaches a canvas's graphics only when that canvas carries an enabled
// GraphicRaycaster (UI::CreateCanvas adds one). A disabled Canvas component hides its whole
// branch: nothing below it is drawn or takes the pointer.
// A canvas or graphic added to an object with a plain Transform swaps in a RectTransform (handles
// to the old Transform then test false: add the RectTransform first to keep them).
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0 };

class Canvas : public Cloneable<Canvas, UIBehaviour> {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Only for nested canvases: sort by this canvas's own sortingOrder.
  bool overrideSorting = false;

  // No enabled canvas above it.
  bool isRootCanvas() const;
  // The topmost enabled canvas of this branch (itself when root).
  Canvas* rootCanvas() const;
  // The canvas whose sortingOrder places this one: itself when root or overriding sorting,
  // else the next such canvas above.
  Canvas* sortingCanvas() const;
  int EffectiveSortingOrder() const;

  // Pixels per canvas unit (set by a CanvasScaler; 1 without one).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);

  // Fits a root canvas to the screen (nothing for a nested one).
  void UpdateRootRect();
  // Fits every root canvas to the screen and rebuilds every layout.
  static void ForceUpdateCanvases();

  // The screen in pixels (engine::Screen).
  static Vector2 ScreenSize();

  void Awake() override;
  void OnEnable() override { UpdateRootRect(); }
  void OnTransformParentChanged() override { UpdateRootRect(); }

 private:
  float scaleFactor_ = 1.f;
};

// The nearest enabled canvas of an object (on it or above it); null outside canvases.
Canvas* FindCanvas(const GameObject* go);

}  // namespace engine

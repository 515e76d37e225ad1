#pragma once
// The UI's part of every frame: after LateUpdate, root canvases are fitted to the screen and
// every canvas's layout is rebuilt. Installed when the first canvas wakes; stays installed.
// Also small helpers to build UI from code.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class UISystem {
 public:
  static void Install();
  static void UpdateCanvases();
};

namespace UI {
// A root canvas object (Canvas, CanvasScaler, GraphicRaycaster) with the given sorting order.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
// A UI element (an object with a RectTransform) under `parent`, anchored at the parent's centre
// with the given anchored position and size.
RectTransform* CreateElement(const std::string& name, Transform* parent,
                             Vector2 anchoredPosition = {}, Vector2 size = {100.f, 100.f});
// The screen point of the centre of an element (where a press hits it on an overlay canvas).
Vector2 ScreenCenter(const RectTransform* rect);
}  // namespace UI

}  // namespace engine

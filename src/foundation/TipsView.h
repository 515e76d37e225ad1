#pragma once
// A tips panel that closes on a press outside it: on every new press it stays active exactly
// when the press lies inside its rect. `rootTransform` is the UI root canvas whose rect maps
// screen pixels to canvas units; `img`, when set, mirrors the panel's place and size.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TipsView : public engine::Cloneable<TipsView, engine::MonoBehaviour> {
 public:
  bool m_canCheck = false;
  engine::Handle<engine::RectTransform> rootTransform;
  engine::Handle<engine::RectTransform> img;

  // The press point in the root's units, measured from the screen centre.
  static engine::Vector2 PointerPoint(engine::Vector2 mouse, int screenW, int screenH,
                                      const engine::Rect& root);
  // Strictly inside the panel rect of that size and pivot placed at that local position.
  static bool IsInside(engine::Vector2 point, engine::Vector2 size, engine::Vector2 pivot,
                       engine::Vector2 localPosition);

  void OnEnable() override { m_canCheck = true; }
  void OnDisable() override { m_canCheck = false; }
  void Update() override;
};

}  // namespace game

#pragma once
// Clips a particle effect to the UI mask it sits in (inside scroll views): the clip rectangle
// is the mask's world corners (bottom-left x, y, top-right x, y), updated whenever a scroll
// view among the parents scrolls. The engine has no materials, so the values the particle
// shader reads ("_ClipRect", "_UseClipRect") are kept here for the renderer.
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"

namespace game {

class ParticleMask : public engine::MonoBehaviour {
 public:
  // The nearest mask (or 2D rect mask) among the parents.
  engine::Handle<engine::RectTransform> mask;
  engine::Vector4 _ClipRect;
  float _UseClipRect = 0.f;

  void Awake() override;
  void OnDestroy() override;
  void UpdateClip();

 private:
  engine::Handle<engine::ScrollRect> scroll_;
  engine::ListenerId listener_ = 0;
};

}  // namespace game

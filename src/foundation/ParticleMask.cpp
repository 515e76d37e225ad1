/*
 * Looks up the parents for a mask and recomputes the clip rectangle on each scroll change. Without
 * a mask, _UseClipRect stays 0.
 */
#include "foundation/ParticleMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Mask.h"

namespace game {

void ParticleMask::Awake() {
  for (engine::Transform* t = transform()->parent(); t; t = t->parent()) {
    engine::GameObject* go = t->gameObject();
    if (go->GetComponent<engine::Mask>() || go->GetComponent<engine::RectMask2D>()) {
      // A mask whose transform is not a RectTransform yields null, and the search goes on upwards.
      mask = dynamic_cast<engine::RectTransform*>(t);
      if (mask) break;
    }
  }
  if (auto* scroll = GetComponentInParent<engine::ScrollRect>(true)) {
    scroll_ = scroll;
    // The listener holds a handle rather than a raw pointer, so a call after this component is
    // gone does nothing.
    engine::Handle<ParticleMask> self(this);
    listener_ = scroll->onValueChanged.AddListener([self](engine::Vector2) {
      if (self) self->UpdateClip();
    });
  }
  UpdateClip();
}

void ParticleMask::UpdateClip() {
  if (!mask) return;
  engine::Vector3 c[4];
  mask->GetWorldCorners(c);
  _ClipRect = {c[0].x, c[0].y, c[2].x, c[2].y};
  _UseClipRect = 1.f;
}

void ParticleMask::OnDestroy() {
  if (scroll_ && listener_) scroll_->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

}  // namespace game

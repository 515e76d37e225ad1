/*
 * Shows one pooled number and returns it after a delay. SetData stores the manager and world
 * position, places and fills the text, activates the object and starts the timer; Place later uses
 * the stored values again to follow the camera.
 */
#include "foundation/UIPopupItem.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/RectTransform.h"
#include "foundation/UIPopupManager.h"

namespace game {

std::string UIPopupItem::FormatValue(float value) {
  // Rounding happens here because printf rounds the exact binary value and can take a tie to the
  // even digit: 12.25 becomes 123 tenths, so "12.3" and not "12.2".
  double tenths = std::round(static_cast<double>(value) * 10.0);
  if (tenths == 0.0) tenths = 0.0;  // no "-0.0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", tenths / 10.0);
  return buf;
}

UIPopupManager* UIPopupItem::Parent() const { return dynamic_cast<UIPopupManager*>(_parent.Get()); }

void UIPopupItem::Awake() {
  if (!Text) Text = GetComponent<engine::Text>();
}

void UIPopupItem::SetData(UIPopupManager* parent, engine::Vector3 worldPos, float value) {
  // Parent and position must be set before Place, which reads both.
  _parent = parent;
  _worldPos = worldPos;
  Place();
  if (Text) {
    Text->SetText(FormatValue(value));
    Text->SetColor(value > 0.f ? AddColor : SubColor);
  }
  gameObject()->SetActive(true);
  RecycleLater();
}

engine::Task UIPopupItem::RecycleLater() {
  // The item may be destroyed during the wait, so it is reached through a handle that is checked
  // afterwards.
  engine::Handle<UIPopupItem> self(this);
  co_await engine::Delay(500, this);
  if (!self || self->IsPendingDestroy()) co_return;
  if (UIPopupManager* parent = self->Parent()) {
    parent->PopupItemPool.Recycle(self.Get());
  } else {
    engine::Destroy(self->gameObject());  // its pool is gone with its manager
  }
}

void UIPopupItem::Place() {
  UIPopupManager* parent = Parent();
  if (!parent) return;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    rt->SetAnchoredPosition(parent->ConvertWorldPosToUIPos(_worldPos));
  }
}

}  // namespace game

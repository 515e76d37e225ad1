/*
 * Tweens the button's scale on press and release, with at most one of its tweens alive at a time.
 */
#include "foundation/ButtonAnim.h"

#include "engine/tween/TweenShortcuts.h"

namespace game {

void ButtonAnim::OnPointerDown(engine::PointerEventData&) {
  engine::Handle<engine::Transform> t(transform());
  // A quick release would otherwise leave two tweens pulling the scale different ways.
  engine::DOKill(t);
  engine::DOScale(t, 0.9f, 0.2f);
}

void ButtonAnim::OnPointerUp(engine::PointerEventData&) {
  engine::Handle<engine::Transform> t(transform());
  engine::DOKill(t);
  engine::DOScale(t, 1.f, 0.2f);
}

// Stops a tween still running from outliving its transform.
void ButtonAnim::OnDestroy() { engine::DOKill(engine::Handle<engine::Transform>(transform())); }

}  // namespace game

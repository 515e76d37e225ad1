/*
 * Checks each new press against the panel's rect and sets the object's active state from the
 * result. Update converts the press to canvas units with PointerPoint, tests it with IsInside, and
 * copies the panel's place and size to img before the state changes. Both helpers are static and
 * use nothing but their arguments.
 */
#include "foundation/TipsView.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "foundation/RectTransformExtensions.h"

namespace game {

engine::Vector2 TipsView::PointerPoint(engine::Vector2 mouse, int w, int h,
                                       const engine::Rect& root) {
  return RectTransformExtensions::ScreenOffsetInRect(mouse, w, h, root);
}

bool TipsView::IsInside(engine::Vector2 q, engine::Vector2 size, engine::Vector2 pivot,
                        engine::Vector2 local) {
  const double w = size.x, h = size.y;
  // The local position is where the pivot lies, so the centre is found by stepping back from it.
  // Width 200, pivot 0 and local 10 give centre 110 and the open range 10 to 210; a point on the
  // edge counts as outside.
  const float cx = static_cast<float>(local.x - (pivot.x - 0.5) * w);
  const float cy = static_cast<float>(local.y - (pivot.y - 0.5) * h);
  const float hw = size.x / 2.f, hh = size.y / 2.f;
  return cx - hw < q.x && q.x < cx + hw && cy - hh < q.y && q.y < cy + hh;
}

void TipsView::Update() {
  if (!m_canCheck) return;
  // A press is the frame the mouse button goes down or the first touch begins; holding does not
  // count.
  bool pressed = engine::Input::GetMouseButtonDown(0) ||
                 (engine::Input::touchCount() > 0 &&
                  engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (!pressed) return;
  auto* self = dynamic_cast<engine::RectTransform*>(transform());
  if (!self) return;
  engine::Rect root = rootTransform ? rootTransform->rect() : engine::Rect{};
  engine::Vector3 mouse = engine::Input::mousePosition();
  engine::Vector2 q =
      PointerPoint({mouse.x, mouse.y}, engine::Screen::width(), engine::Screen::height(), root);
  engine::Rect r = self->rect();
  engine::Vector3 lp = self->localPosition();
  // The point is measured from the screen centre and the panel from its parent's origin, so the
  // two agree just when that origin lies at the centre and no scaling comes between.
  bool inside = IsInside(q, {r.width, r.height}, self->pivot(), {lp.x, lp.y});
  if (img) {
    img->SetLocalPosition(lp);
    img->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, r.width);
    img->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, r.height);
  }
  gameObject()->SetActive(inside);
}

}  // namespace game

/*
 * Turns screen points into UI coordinates in two ways: by asking the root canvas's rect transform,
 * or by plain arithmetic on given sizes, which needs no canvas.
 */
#include "foundation/RectTransformExtensions.h"

#include "engine/panels/UIManager.h"
#include "engine/ui/Canvas.h"

namespace game {

engine::Vector3 RectTransformExtensions::WorldToGuiPos(engine::Vector3 screenPosition,
                                                       const engine::Camera*) {
  engine::Canvas* canvas = engine::UIManager::RootCanvas();
  if (!canvas) return {};
  auto* rt = dynamic_cast<engine::RectTransform*>(canvas->transform());
  engine::Vector2 local;
  if (!rt || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                 rt, {screenPosition.x, screenPosition.y}, local)) {
    return {};
  }
  return {local.x, local.y, 0.f};
}

engine::Vector2 RectTransformExtensions::ScreenOffsetInRect(engine::Vector2 p, int w, int h,
                                                            const engine::Rect& rect) {
  if (w <= 0 || h <= 0) return {};
  // The centre is a whole pixel, since w / 2 divides integers: 801 gives 400. With w = 800,
  // rect.width = 400 and p.x = 600 the result is (600 - 400) * 400 / 800 = 100.
  return {(p.x - static_cast<float>(w / 2)) * rect.width / static_cast<float>(w),
          (p.y - static_cast<float>(h / 2)) * rect.height / static_cast<float>(h)};
}

}  // namespace game

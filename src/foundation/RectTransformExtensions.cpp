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

}  // namespace game

#pragma once
// What the map page needs of the box-flight panel "UIBoxAcquire", which the battle screens
// build: opened by name, it flies a stage's box from one point to another of the screen.
#include <functional>

#include "config/ConfigEnums.h"
#include "engine/core/Math.h"

namespace game {

class IBoxAcquire {
 public:
  static constexpr const char* kName = "UIBoxAcquire";
  virtual ~IBoxAcquire() = default;
  // Flies the box of `type` (the capo box for GoldBox, the troop box otherwise) from `startPos`
  // to `targetPos`, points local to the panel (which covers the screen as the map page does),
  // then calls `showAnimListener` and closes.
  virtual void ShowBoxAnim(StageType type, engine::Vector2 startPos, engine::Vector2 targetPos,
                           std::function<void()> showAnimListener) = 0;
};

}  // namespace game

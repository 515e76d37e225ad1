#pragma once
// Pool of the hit-point popup numbers.
#include "foundation/PrefabPool.h"
#include "foundation/UIPopupItem.h"

namespace game {

class UIPopupItemPool : public PrefabPool<UIPopupItem> {};

}  // namespace game

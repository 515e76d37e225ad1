#pragma once
// A hero view class of its own that behaves as a unit view.
#include "battle/field/PlayerView.h"

namespace game {

class TheBeardView : public engine::Cloneable<TheBeardView, PlayerView> {};

}  // namespace game

#pragma once
// The view of a hero whose skill dashes: the first end of the skill starts the dash, the second
// clears it and finishes the skill; each damage event shows the skill's cast effect.
#include "battle/field/PlayerView.h"

namespace game {

class NinjaHeroView : public engine::Cloneable<NinjaHeroView, PlayerView> {
 public:
  void OnHandleAnimEnd() override;
  void OnHandleAnimDmg() override;
};

}  // namespace game

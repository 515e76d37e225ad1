#include "battle/sim/systems/AnimationSystem.h"

#include "battle/sim/IAnimatorPlayer.h"
#include "battle/sim/ViewCompEx.h"

namespace game {

// Views that play no animator parameters are left alone.
void AnimationSystem::ExecuteOn(std::span<const GameEntity> entities) {
  for (const GameEntity& e : entities) {
    const auto* anim = e.componentsBaseAnimIdComp();
    auto* player = dynamic_cast<IAnimatorPlayer*>(ViewCompEx::GetView(e));
    if (!anim || !player) continue;
    if (anim->IsPlay)
      player->PlayAnim(anim->ParamerId);
    else
      player->StopAnim(anim->ParamerId);
  }
}

}  // namespace game

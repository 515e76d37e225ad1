/*
 * Mirrors an enemy's model while its vehicle is shown and accepts velocity events aimed at enemy
 * units.
 */
#include "battle/field/EnemyView.h"

#include <cmath>

namespace game {

void EnemyView::ShowVehicle(bool bShow) {
  PlayerView::ShowVehicle(bShow);
  engine::Vector3 scale = transform()->localScale();
  // The absolute value makes repeated calls harmless: showing twice keeps -1 instead of flipping
  // back.
  scale.x = bShow ? -std::abs(scale.x) : std::abs(scale.x);
  transform()->SetLocalScale(scale);
}

bool EnemyView::IsMyEvent(const ChangeVelData& data) const {
  if (!_selfEntity) return false;
  const GameEntity target(_selfEntity.context(), data.Target);
  return target && target.isComponentsTagEnemyTag();
}

}  // namespace game

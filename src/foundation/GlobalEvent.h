#pragma once
// Battle-wide events, sent on the battle host's dispatcher.
#include "foundation/EventEnumBase.h"

namespace game {

class GlobalEvent : public EventEnumBase {
 public:
  static constexpr EventId ChangeVel = 0;    // ChangeVelData
  static constexpr EventId ChangeHp = 1;     // ChangeHpData
  static constexpr EventId SpawnBullet = 2;  // SpawnBulletData (never sent)
};

}  // namespace game

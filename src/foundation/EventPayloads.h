#pragma once
// Payloads of the typed dispatcher's battle events. Units travel as entity handles of the
// battle's game context: a handler that keeps one can never reach a different entity. The
// battle defines StatFlag; it is only declared here, so this header needs nothing of the
// battle.
#include <cstdint>

#include "engine/ecs/Entity.h"

namespace game {

// Defined by the battle's stat code as `enum class StatFlag : std::int16_t { ... }`.
enum class StatFlag : std::int16_t;

struct ChangeHpData {
  engine::ecs::Entity Target;
  float ChangeValue = 0.f;  // negative for damage, positive for healing
};

struct ChangeVelData {
  engine::ecs::Entity Target;
  float ChangeValue = 0.f;  // the new speed
};

struct SpawnBulletData {
  engine::ecs::Entity Host;
  engine::ecs::Entity Bullet;
};

struct StatChangeData {
  ::game::StatFlag StatFlag{};
  float Value = 0.f;  // the stat's new value
};

}  // namespace game

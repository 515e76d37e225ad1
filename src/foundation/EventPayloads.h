#pragma once
// Payloads of the typed dispatcher's battle events. The battle defines GameEntity and
// StatFlag; they are only declared here, so this header needs nothing of the battle.
#include <cstdint>

namespace game {

class GameEntity;
// Defined by the battle's stat code as `enum class StatFlag : std::int16_t { ... }`.
enum class StatFlag : std::int16_t;

struct ChangeHpData {
  GameEntity* Target = nullptr;
  float ChangeValue = 0.f;  // negative for damage, positive for healing
};

struct ChangeVelData {
  GameEntity* Target = nullptr;
  float ChangeValue = 0.f;  // the new speed
};

struct SpawnBulletData {
  GameEntity* Host = nullptr;
  GameEntity* Bullet = nullptr;
};

struct StatChangeData {
  ::game::StatFlag StatFlag{};
  float Value = 0.f;  // the stat's new value
};

}  // namespace game

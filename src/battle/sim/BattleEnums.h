#pragma once
// Small enumerations shared by the battle model, its systems and the battle field.
#include <cstdint>

namespace game {

// Only Self is told apart: the caster's own side; every other value means the other side.
enum class TargetType : std::int16_t { None = 0, Self = 1, Enemy = 2, All = 3 };

enum class SkillCategory : std::int32_t {
  None = 0,
  NormalAtk = 1,
  MainSkill = 2,
  PassiveSkill = 3
};

// A skill row's SkillType.
enum class SkillTypes : std::int32_t {
  None = 0,
  Missile = 1,
  Melee = 2,
  Heal = 3,
  AOE = 4,
  Morph = 5,
  SprintSlash = 6,
  Aura = 7,
  Blink = 8,
  Fly = 9,
  Helecopter = 10,
  SecWeapon = 11,
  PosMissile = 12,
};

// A skill row's Sort: the order in which targets are taken.
enum class SortType : std::int16_t {
  None = 0,
  Closest = 1,
  HPLowest = 2,
  Random = 3,
  Farest = 4,
  AtkHighest = 5,
};

// State of the stage being played. The systems run in Battle and Cheer only.
enum class StageState : std::int16_t {
  Formation = 0,
  CutScene = 1,
  Battle = 2,
  Cheer = 3,
  Result = 4,
  None = 5,
};

}  // namespace game

#pragma once
// One buff slot of a unit: a unit has one per row of the Buff table.
#include <cstdint>

namespace game {

enum class BuffFlag : std::int16_t {
  None = 0,
  Stun = 1,
  Taunt = 2,
  PorpModify = 3,
  Dot = 4,
  All = 5
};

struct VarBuffExtension {
  static constexpr int ToIdx(BuffFlag flag) { return static_cast<int>(flag); }
};

struct BuffData {
  int BuffID = 0;
  BuffFlag Flag = BuffFlag::None;
  int Level = 0;
  int Max = 0;
  float Time = 0.f;  // seconds left; the slot is active while above 0
};

}  // namespace game

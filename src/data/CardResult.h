#pragma once
// The result of one card draw or card grant.
#include <cstdint>

namespace game {

struct CardResult {
  bool isHero = false;
  std::int32_t soldierId = 0;  // the card's table id
  std::int32_t level = 0;      // 0 for a hero
  bool operator==(const CardResult&) const = default;
};

}  // namespace game

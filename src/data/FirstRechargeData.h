#pragma once
// Whether the first real-money purchase has happened (0 before, 2 after; only rises).
#include <cstdint>
#include <functional>

#include "data/SaveData.h"

namespace game {

class FirstRechargeData {
 public:
  explicit FirstRechargeData(game::SaveData& save);

  // The hero that the first purchase gives.
  static constexpr std::int32_t kHeroId = 10403;

  std::int32_t state = 0;

  // state 1: a purchase was made (stored as 2 with the hero pending, and the hero is sent);
  // 2: taken. RA: hero soon.
  void UpdateState(std::int32_t newState, bool RA);
  // Grants the pending first-purchase hero and clears it, in one write; false when none is
  // pending. The hero reveal follows at once, or, when `reveal` is given, is left to it (with
  // the hero and the player experience granted). The purchase's delivery runs it, and so does
  // the next start when a quit came first.
  bool GrantPendingHero(
      std::function<void(std::int32_t heroId, std::int32_t exp)> reveal = nullptr);

 private:
  void SaveData();

  game::SaveData& save_;
};

}  // namespace game

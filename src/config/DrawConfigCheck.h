#pragma once
// Checks of the loaded tables that the tavern draws and its experience chests rely on: every
// weighted pick must be able to hit (groups with cards and weight, pools with groups), the gem
// pools need hero groups and a guarantee group, the chest milestones and rewards must be usable,
// and the lucky pick needs three rows in the lucky group of every tier with lucky points.
// Run when the tables load (each problem logged as a warning) and by the configuration check.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct DrawConfigCheck {
  // One chest reward "itemId:count".
  struct Reward {
    std::int32_t itemId = 0;
    std::int64_t count = 0;
  };

  // The problems of the loaded tables, one line each; empty when they are fit.
  static std::vector<std::string> Problems();
  // Nothing for a text that is not "itemId:count" with a positive count.
  static std::optional<Reward> ParseReward(std::string_view text);
};

}  // namespace game

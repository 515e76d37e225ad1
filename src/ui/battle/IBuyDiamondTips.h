#pragma once
// What the arrange screen needs of the prompt for missing gems or cash "UIBuyDiamondTips",
// which the home screens build: opened by name, it is given the missing amount and its kind.
#include <cstdint>
#include <functional>

namespace game {

class IBuyDiamondTips {
 public:
  static constexpr const char* kName = "UIBuyDiamondTips";
  static constexpr int kCash = 3;
  virtual ~IBuyDiamondTips() = default;
  // What runs when the prompt closes; empty clears it.
  virtual void SetCloseListener(std::function<void()> listener) = 0;
  // Stores and shows the missing amount of kind `type`.
  virtual void upView(std::int64_t lackNum, int type) = 0;
};

}  // namespace game

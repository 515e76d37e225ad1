#pragma once
// What the arrange screen and the tavern need of the home top bar "UITopLayer", which the home
// screens build: opened and closed by name, and asked to hide and show its player level.
namespace game {

class ITopLayer {
 public:
  static constexpr const char* kName = "UITopLayer";
  virtual ~ITopLayer() = default;
  virtual void OnHidePlayerLevel() = 0;
  virtual void OnShowPlayerLevel() = 0;
};

}  // namespace game

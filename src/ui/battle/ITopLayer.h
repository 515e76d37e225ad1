#pragma once
// What the arrange screen needs of the home top bar "UITopLayer", which the home screens build:
// opened and closed by name, and asked to hide its player level.
namespace game {

class ITopLayer {
 public:
  static constexpr const char* kName = "UITopLayer";
  virtual ~ITopLayer() = default;
  virtual void OnHidePlayerLevel() = 0;
};

}  // namespace game

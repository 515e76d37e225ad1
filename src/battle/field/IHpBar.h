#pragma once
// The hit point bar that follows a unit on the field, as the unit view drives it. The battle
// screen's bar implements it; a bar object without it is followed but shows nothing.
namespace game {

class IHpBar {
 public:
  virtual void UpdateHpBarContent(float currHp, float maxHp) = 0;

 protected:
  ~IHpBar() = default;
};

}  // namespace game

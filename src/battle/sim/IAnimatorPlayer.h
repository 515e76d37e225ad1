#pragma once
// Views that play animator parameters (unit and car views).
namespace game {

class IAnimatorPlayer {
 public:
  virtual void PlayAnim(int paramId) = 0;
  virtual void StopAnim(int paramId) = 0;

 protected:
  ~IAnimatorPlayer() = default;
};

}  // namespace game

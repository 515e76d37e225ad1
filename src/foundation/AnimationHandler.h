#pragma once
// Relay of animation events: the animator's events on this object call the matching callback
// when one is set. Each event is known by its method name ("AnimationDmg") and by the clip
// event name of the asset catalogue ("damage"): start, end, damage, effect, left, right, keep.
// The entity views set the callbacks.
#include <functional>
#include <string>

#include "engine/script/MonoBehaviour.h"

namespace game {

class AnimationHandler : public engine::Cloneable<AnimationHandler, engine::MonoBehaviour> {
 public:
  std::function<void()> HandleAnimationStart;
  std::function<void()> HandleAnimationEnd;
  std::function<void()> HandleAnimationDmg;
  std::function<void()> HandleAnimationEff;
  std::function<void()> HandleAnimationLeft;
  std::function<void()> HandleAnimationRight;
  std::function<void()> HandleAnimationKeep;

  AnimationHandler() = default;
  // A copy keeps no callbacks: they belong to the view that set them.
  AnimationHandler(const AnimationHandler& other) : Cloneable(other) {}

  void AnimationStart() { Call(HandleAnimationStart); }
  void AnimationEnd() { Call(HandleAnimationEnd); }
  void AnimationDmg() { Call(HandleAnimationDmg); }
  void AnimationEff() { Call(HandleAnimationEff); }
  void AnimationLeft() { Call(HandleAnimationLeft); }
  void AnimationRight() { Call(HandleAnimationRight); }
  void AnimationKeep() { Call(HandleAnimationKeep); }

  // Routes an animation event by its name; false for a name that is not one of the seven.
  bool Dispatch(const std::string& name);
  void OnAnimationEvent(const std::string& name) override { Dispatch(name); }

 private:
  static void Call(const std::function<void()>& fn) {
    if (fn) {
      auto copy = fn;  // the callback may replace itself
      copy();
    }
  }
};

}  // namespace game

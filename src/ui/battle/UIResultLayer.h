#pragma once
// What the victory and the defeat screens share: the claim and advert buttons, the cash cell,
// the result animation ("Start" once, then "Idle" looping), the kill cash and the way home.
// A screen is left once: the first claim or the first advert success grants; every later press
// and every later advert answer is ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "ui/battle/ItemReward.h"

namespace game {

class UIResultLayer : public engine::UIPanel {
 public:
  static constexpr const char* kVideoPlacement = "victoryUI";

  engine::Handle<engine::Button> BtnBack;
  engine::Handle<engine::Button> BtnAd;
  engine::Handle<ItemReward> RewardItem;
  engine::Handle<engine::SkeletonAnimation> SkeletonAnimation;
  engine::Handle<engine::Transform> ContentReward;

  std::int32_t moneyNum = 0;
  // The animation-completion handler while it is hooked.
  std::optional<engine::AnimationState::ListenerId> endEvent;

  // Cash for `enemyDeathNum` kills: the truncated gold per enemy times the kills.
  static std::int32_t KillCash(std::int32_t enemyDeathNum);

  // Closes the screen, ends the battle, resets the field and returns to the home scene.
  void OnChangeHome();
  // Whether the screen was left (claimed or advert granted).
  bool claimed() const { return claimed_; }

 protected:
  // The common layout under `root`: "ContentReward" with "RewardItem", "SkeletonAnimation",
  // "BtnBack" and "BtnAd".
  // The layout both screens share, under a title in its colour.
  static void BuildLayout(engine::GameObject& root, UIResultLayer& panel, const std::string& title,
                          engine::Color titleColor);

  // Plays "Start" once and then "Idle" looping, and the sound.
  void PlayResultAnim(std::string_view sound);
  // Asks for the rewarded advert; on success leaves with the cash tripled.
  void WatchVideo();
  // Leaves the screen with the cash times `multiplay`; only the first call does anything.
  void Leave(std::int32_t multiplay);
  // The screen's own part of leaving, after the way home.
  virtual void Grant(std::int32_t multiplay) = 0;
  void OnClose() override;

 private:
  bool claimed_ = false;
};

}  // namespace game

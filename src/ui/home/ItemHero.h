#pragma once
// The heroes page's hero cell: the plain cell with the hero's level, the fragment bar toward
// the next star with its star-up-ready mark (bobbing while shown) and the markers for a hero on
// a truck and a newly obtained hero.
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/ui/Slider.h"
#include "ui/home/ItemSoldier.h"

namespace game {

class ItemHero : public engine::Cloneable<ItemHero, ItemSoldier> {
 public:
  static constexpr const char* kComponentName = "ItemHero";
  // The mark's bob: between these local heights, this long each way.
  static constexpr float kBobLow = 3.3f;
  static constexpr float kBobHigh = 18.f;
  static constexpr float kBobSeconds = 0.6f;

  ItemHero();

  static ItemHero* Build(const std::string& name, engine::Transform* parent,
                         engine::Vector2 pos = {});

  engine::Handle<engine::Text> Txt_Level;
  engine::Handle<engine::Slider> ProgressLevelUp;
  engine::Handle<engine::Slider> ProgressEnableLevelUp;
  engine::Handle<engine::Text> Text_Progress;
  engine::Handle<engine::Image> ImageLevelUp;
  engine::Handle<engine::GameObject> FlagCurrent;
  engine::Handle<engine::GameObject> FlagNew;
  engine::Sequence se;

  // A hero card with its fragments toward the next star; isUnlock is not used.
  void Init(const SoldierData& data, bool isUnlock) override;
  // true shows the truck marker and hides the new marker; false hides the truck marker.
  void SetCurentFlag(bool isShow);
  // true shows the new marker and hides the truck marker; false hides the new marker.
  void SetNewFlag(bool isShow);
  // Starts the bob of `mark` (replacing a bob already running).
  void PlayRewardItemAnim(engine::Transform* mark);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace game

#pragma once
// One dealt card of the lucky pick: a soldier card cell with its gem button under it, a card
// back and its fly-in.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemSoldier.h"

namespace engine {
class Transform;
}

namespace game {

struct EntityData_DrawGroupCfg;

class ItemLuckyCard : public engine::Cloneable<ItemLuckyCard, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ItemLuckyCard";
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kTurnAt = 1.33f;
  static constexpr engine::Vector3 kStart{0.f, -1400.f, 0.f};

  ItemLuckyCard() { SetComponentName(kComponentName); }
  // Builds the card template named `name` under `parent`.
  static ItemLuckyCard* Build(const std::string& name, engine::Transform* parent);

  // Controls.
  engine::Handle<engine::Button> button;  // the card's own button: the free pick
  engine::Handle<game::ItemSoldier> ItemSoldier;
  engine::Handle<engine::Button> BtnGem;
  engine::Handle<engine::Text> TextCostGem;
  engine::Handle<engine::GameObject> ImgCardBack;
  engine::Handle<engine::Animator> EffectCardLucky;

  // State.
  std::int32_t _soldierId = 0;
  // The level of the card's group row: shown and granted.
  std::int32_t _level = 1;
  // Called with false after a gem purchase.
  std::function<void(bool)> _listener;
  // Set by the panel while a take runs: the gem button does nothing.
  bool locked = false;
  engine::Sequence showSeq;

  void OnInit(const EntityData_DrawGroupCfg& drawGroupCfg, std::function<void(bool)> listener);
  void SetBuyButton(engine::GameObject* cell, const EntityData_DrawGroupCfg& drawGroupCfg);
  // After showTime: the card, face down, flies in from below to targetPos and turns over.
  void ShowCardAnim(float showTime, engine::Vector3 targetPos);
  void ShowButtonGem();
  // The gem purchase of the card: spends the price and calls the listener with false, or
  // opens the missing-gems prompt.
  void OnBuy(std::int32_t price);
};

}  // namespace game

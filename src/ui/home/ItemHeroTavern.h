#pragma once
// The draw results' hero card: the tavern cell filled from the hero table.
#include <string>

#include "ui/home/ItemSoldierTavern.h"

namespace game {

class ItemHeroTavern : public engine::Cloneable<ItemHeroTavern, ItemSoldierTavern> {
 public:
  static constexpr const char* kComponentName = "ItemHeroTavern";

  ItemHeroTavern();

  static ItemHeroTavern* Build(const std::string& name, engine::Transform* parent,
                               engine::Vector2 pos = {});

  // A hero card, face hidden; back and background effect stay as laid out. isUnlock is not
  // used.
  void Init(const SoldierData& data, bool isUnlock) override;
};

}  // namespace game

/*
 * Fills a tavern card from the hero table, leaving its face hidden until a reveal.
 */
#include "ui/home/ItemHeroTavern.h"

#include "engine/scene/GameObject.h"

namespace game {

ItemHeroTavern::ItemHeroTavern() { SetComponentName(kComponentName); }

ItemHeroTavern* ItemHeroTavern::Build(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 pos) {
  return BuildCell<ItemHeroTavern>(name, parent, pos);
}

void ItemHeroTavern::Init(const SoldierData& data, bool) {
  // False selects the hero table; the hero's id still comes from data.soldierId.
  OnInit(data, false);
  if (Content) Content->SetActive(false);
}

}  // namespace game

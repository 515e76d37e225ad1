/*
 * Makes the plain card cell, a coloured root with the base's common controls laid out directly
 * under it.
 */
#include "ui/home/ItemSoldier.h"

#include "engine/scene/GameObject.h"
#include "ui/home/UILayout.h"

namespace game {

ItemSoldier::ItemSoldier() { SetComponentName(kComponentName); }

ItemSoldier* ItemSoldier::Build(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos) {
  engine::Image* root = layout::AddMark(name, parent, pos, kSize);
  root->SetColor(layout::kButtonColor);
  auto* cell = root->gameObject()->AddComponent<ItemSoldier>();
  cell->BuildFace(root->transform());
  return cell;
}

// True makes the base read the soldier table and take the shown value from data.level.
void ItemSoldier::Init(const SoldierData& data, bool) { OnInit(data, true); }

}  // namespace game

#pragma once
// The plain card cell: a soldier (Init), or a hero through the base's OnInit.
#include <string>

#include "engine/core/Math.h"
#include "ui/home/ItemSoldierBase.h"

namespace game {

class ItemSoldier : public engine::Cloneable<ItemSoldier, ItemSoldierBase> {
 public:
  static constexpr const char* kComponentName = "ItemSoldier";
  static constexpr engine::Vector2 kSize{200.f, 260.f};

  ItemSoldier();

  // Builds a cell named `name` under `parent` at `pos`.
  static ItemSoldier* Build(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos = {});

  // A soldier card; isUnlock is not used.
  void Init(const SoldierData& data, bool isUnlock) override;
};

}  // namespace game

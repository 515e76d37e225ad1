#pragma once
// One tier's card back in the tier chooser: stars up to four, a level badge from five on.
#include <string>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace game {

class ItemCardback : public engine::Cloneable<ItemCardback, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ItemCardback";
  static constexpr int kStars = 4;
  static constexpr float kUnselectedScale = 0.8f;

  ItemCardback() { SetComponentName(kComponentName); }
  // Builds a card back named `name` under `parent`.
  static ItemCardback* Build(const std::string& name, engine::Transform* parent);

  engine::Handle<engine::Button> button;
  engine::Handle<engine::GameObject> pnl_star;
  engine::Handle<engine::GameObject> pnl_level;
  engine::Handle<engine::Text> txt_level;

  void OnInit(int starLevel);
  void SetStatus(bool isSelected);
};

}  // namespace game

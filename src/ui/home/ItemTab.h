#pragma once
// One tab of the home tab bar: a toggle whose picture shows whether it is the selected tab.
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Transform;
}

namespace game {

class ItemTab : public engine::UIItemBase {
 public:
  // Builds a tab named `name` (a toggle with its two pictures and `label`) under `parent`,
  // shown unselected.
  static ItemTab* Build(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                        engine::Vector2 size, const char* key, const char* label);

  engine::Handle<engine::Image> ImgUnSelected;
  engine::Handle<engine::Image> ImgSelected;
  engine::Handle<engine::Toggle> toggle;

  // Shows the selected picture exactly when `isSelected`, the unselected one otherwise.
  void ChangeTab(bool isSelected);
};

}  // namespace game

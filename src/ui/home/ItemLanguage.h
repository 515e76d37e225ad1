#pragma once
// One entry of the language choice: a toggle with the language's name and a selected mark.
// Switching it on makes its language the current one and closes the choice.
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class ItemLanguage : public engine::Cloneable<ItemLanguage, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ItemLanguage";
  static constexpr engine::Vector2 kSize{700.f, 120.f};

  ItemLanguage();
  ItemLanguage(const ItemLanguage& other);

  static ItemLanguage* Build(const std::string& name, engine::Transform* parent,
                             engine::Vector2 pos = {});

  engine::Handle<engine::Toggle> toggle;
  engine::Handle<engine::Text> TextLanguage;
  engine::Handle<engine::Image> ImgSelected;
  std::string curLanguage;

  // Shows `language`, selected when it is the current one, and starts listening to the toggle.
  void SetData(const std::string& language);

 private:
  void OnToggle(bool isSelected);
  engine::ListenerId listener_ = 0;
};

}  // namespace game

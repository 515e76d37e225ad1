#pragma once
// A section header of the shop page: the section's title on its background.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ActivityType : public engine::Cloneable<ActivityType, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "ActivityType";
  static constexpr engine::Vector2 kSize{1000.f, 140.f};

  ActivityType();

  // The header; its background is the first child and holds the title.
  static ActivityType* Build(const std::string& name, engine::Transform* parent,
                             engine::Vector2 pos = {});

  engine::Handle<engine::Image> img_type_bg;
  engine::Handle<engine::Text> txt_type_name;
  engine::Handle<engine::Image> img_type_name;

  // The title of section `eventid` (1 packs, 2 gems, 3 cash) on the sprite `bg` of the shop's
  // icon set.
  void UpdateData(std::int32_t eventid, const std::string& bg);
  // The translated title of a section; none for an unknown section.
  static std::optional<std::string> GetName(std::int32_t eventid);
};

}  // namespace game

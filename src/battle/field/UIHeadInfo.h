#pragma once
// The name label that follows a unit while it is dragged over the board: the unit's name and
// its level, as a row of stars below level 5 and as a number from level 5.
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class UIHeadInfoData : public engine::UIPanelData {};

class UIHeadInfo : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIHeadInfo";
  static constexpr float kStarWidth = 60.f;    // row width per star
  static constexpr float kNumberWidth = 80.f;  // row width from level 5
  static constexpr int kMaxStars = 4;
  // Registers the panel with its layout: the name, and a star row of four stars with the
  // level text as its last child.
  static void Register();

  engine::Handle<engine::Text> txt_name;
  engine::Handle<engine::RectTransform> starPos;
  engine::Handle<engine::Text> txt_level;

  // Name and level of a unit: a soldier id with its level, or a hero id (shows no stars).
  void InitData(int SoliderId, int start);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
};

}  // namespace game

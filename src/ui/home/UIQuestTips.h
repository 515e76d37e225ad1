#pragma once
// The quest progress banner: drops in from the top, names the quest, grows its bar from the old
// to the new count, marks a reached target, rises out of view and closes itself. One step per
// opening; the daily quest data view queues the steps that come while a banner is up and opens
// the next when this one has closed.
#include <cstdint>
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace game {

class UIQuestTipsData : public engine::UIPanelData {};

class UIQuestTips : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIQuestTips";
  // How far the banner drops below its place above the screen, and where it settles.
  static constexpr float kDrop = 280.f;
  static constexpr float kSettle = 260.f;
  // Registers the panel (pop-up layer) with its layout, and the data view's hooks that open it.
  static void Register();

  // a / b as a float; 0 for a target of 0.
  static float GetWidth(std::int32_t a, std::int32_t b);

  // Controls.
  engine::Handle<engine::RectTransform> ui_parent;
  engine::Handle<engine::Image> img_quest_icon;
  engine::Handle<engine::HorizontalLayoutGroup> iconFitter;  // on the icon's parent
  engine::Handle<engine::Text> txt_quest_title;
  engine::Handle<engine::Image> img_press_green;
  engine::Handle<engine::Text> txt_press;
  engine::Handle<engine::Image> img_press_yellow;
  engine::Handle<engine::Text> txt_yellow;

  // The quest shown (0 before the first step).
  std::int32_t questid = 0;

  // Fills the banner for quest `questid` and starts its animation.
  void UpdateTips(std::int32_t startcount, std::int32_t nowcount, std::int32_t questid);
  // The banner's resting place above the screen (local y).
  static float Top();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;

 private:
  void DoAnim(std::int32_t end, std::int32_t max);
  engine::Sequence s;
};

}  // namespace game

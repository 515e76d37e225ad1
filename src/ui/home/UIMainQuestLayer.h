#pragma once
// The daily quests page (a pop-up): one row per quest of the day, the activity bar of the day's
// points with the chests at 30, 60 and 100 points, and the countdown to the daily reset at UTC
// midnight. The quests, points and chests belong to DailyQuestData; the page shows them and
// forwards the player's presses.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DailyQuestData.h"
#include "engine/anim/Animator.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/QuestItem.h"

namespace game {

class UIMainQuestLayerData : public engine::UIPanelData {};

class UIMainQuestLayer : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIMainQuestLayer";
  static constexpr std::int64_t kDay = 86400;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // Row order: ready to claim first, then running, then claimed; by id within a state.
  static int CompareByState(const QuestItemData& a, const QuestItemData& b);
  // "hh:mm:ss" left from `now` (UTC seconds) to the next UTC midnight.
  static std::string TimeToReset(std::int64_t now);
  // The chest sprite of the shop's icon set for a chest and its state.
  static std::string ChestSprite(std::int32_t key, std::int32_t state);

  // One point chest and its reward tip.
  struct Chest {
    std::int32_t key = 0;
    engine::Handle<engine::Button> img_Treasure;
    engine::Handle<engine::Animator> animation;
    engine::Handle<engine::GameObject> img_treasure_log;
    engine::Handle<engine::Image> img_itemicon;
    engine::Handle<engine::Text> t1;
    engine::Handle<engine::Text> t2;
    engine::Handle<engine::GameObject> effect_after;
    engine::Handle<engine::GameObject> effect_forward;
  };

  // Controls.
  engine::Handle<engine::Button> Block;
  engine::Handle<engine::Button> Page;  // the page's own area: a press hides the reward tips
  engine::Handle<engine::Button> img_quest_close;
  engine::Handle<engine::Text> txt_quest_title;
  engine::Handle<engine::Text> txt_right;
  engine::Handle<engine::Text> txt_left;
  engine::Handle<engine::Transform> questitemparent;
  engine::Handle<QuestItem> questItemTemplate;  // "QuestItem", hidden
  engine::Handle<engine::Image> img_slider;
  engine::Handle<engine::Text> txt_activecount;
  std::array<Chest, 3> chests;

  // State.
  std::vector<engine::Handle<QuestItem>> questItem;  // the rows made so far, reused
  float resttime = 0.f;
  float resttimecd = 1.f;

  void InitView();
  void UpdateSlider();
  void UpdataTime();
  // The rows in the order they show (shown rows only).
  std::vector<QuestItem*> ShownRows() const;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;
  void FixedUpdate() override;

 private:
  void HideTips();
  void DrawChest(Chest& chest);
};

}  // namespace game

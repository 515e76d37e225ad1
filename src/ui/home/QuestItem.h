#pragma once
// One row of the daily quests page: the quest's points, its text with the progress, its reward
// icons and a go or claim button. The row shows a quest of the day; the data view claims it.
#include <cstdint>
#include <string>
#include <vector>

#include "data/DailyQuestData.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/QuestRewardItem.h"

namespace game {

class QuestItem : public engine::Cloneable<QuestItem, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "QuestItem";
  static constexpr engine::Vector2 kSize{860.f, 200.f};
  // Text colours: a quest ready to claim, any other, and a claimed one (faded).
  static constexpr engine::Color kReadyTextColor{73.f / 255.f, 44.f / 255.f, 3.f / 255.f, 1.f};
  static constexpr engine::Color kTextColor{48.f / 255.f, 66.f / 255.f, 80.f / 255.f, 1.f};
  static constexpr engine::Color kClaimedTextColor{48.f / 255.f, 66.f / 255.f, 80.f / 255.f, 0.7f};
  // Reward frame colours: ready to claim, and any other.
  static constexpr engine::Color kReadyFrameColor{0.79f, 0.69f, 0.466f, 1.f};
  static constexpr engine::Color kFrameColor{0.529f, 0.639f, 0.78f, 1.f};

  QuestItem();

  static QuestItem* Build(const std::string& name, engine::Transform* parent,
                          engine::Vector2 pos = {});

  // The quest text for a state: claimed quests lose everything up to and including the first
  // ")" (the progress in front); a text without ")" stays whole.
  static std::string QuestText(const std::string& text, std::int32_t state);

  engine::Handle<engine::Image> bg_image;
  engine::Handle<engine::Text> txt_quest_press;
  engine::Handle<engine::Text> txt_quest_context;
  engine::Handle<engine::Image> img_quest_rewardparent;
  engine::Handle<QuestRewardItem> img_rewarditem;
  engine::Handle<engine::Button> Btn_quset_Clamin;
  engine::Handle<engine::Text> txt_Claim;
  engine::Handle<engine::Button> Btn_quset_go;
  engine::Handle<engine::Text> txt_go;
  engine::Handle<engine::Image> bg_get;
  engine::Handle<engine::Image> bg_notget;

  QuestItemData questItemData;

  void UpdateView(const QuestItemData& data);
  // The reward icons shown now, in the table's order.
  std::vector<QuestRewardItem*> RewardIcons() const;

 protected:
  void OnEnable() override;

 private:
  void WireButtons();
  void Go();
  void Claim();

  // Set once the buttons call this row; a copy of a row wires its own buttons.
  struct Wired {
    bool done = false;
    Wired() = default;
    Wired(const Wired&) {}
    Wired& operator=(const Wired&) { return *this; }
  };

  std::vector<engine::Handle<QuestRewardItem>> rewards_;
  Wired wired_;
};

}  // namespace game

#pragma once
// One row of the daily pack screen: the pack's title, its rewards and value, and its button:
// watch an advert or buy it while not taken today, the taken look (no action) after.
#include <string>
#include <vector>

#include "data/DailyPackData.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct EntityData_DailyApplyCfg;

class DailyPackItem : public engine::Cloneable<DailyPackItem, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "DailyPackItem";
  static constexpr engine::Vector2 kSize{900.f, 280.f};
  static constexpr int kRewardSlots = 3;
  static constexpr const char* kAdvertType = "DailyPack";

  DailyPackItem();

  static DailyPackItem* Build(const std::string& name, engine::Transform* parent,
                              engine::Vector2 pos = {});

  engine::Handle<engine::Text> txt_itemtitle;
  engine::Handle<engine::Button> btn_claimed;
  engine::Handle<engine::Text> txt_btntxt;
  engine::Handle<engine::Button> btn_watch;
  engine::Handle<engine::Transform> rewardiparent;  // slots with "txt_count", "img_rewardicon"
  engine::Handle<engine::Text> txt_present;
  engine::Handle<engine::Text> txt_value;
  engine::Handle<engine::GameObject> Effect_Store_GiftTop;
  engine::Handle<engine::Image> img_btnclaimed;  // lend their looks to btn_claimed
  engine::Handle<engine::Image> img_btnwatch;
  engine::Handle<engine::GameObject> Panel;

  // Fills the row for a pack of the data view.
  void UpdateView(const DailyPackItemData& data);

 private:
  void ShowRewards(const EntityData_DailyApplyCfg& row);
};

}  // namespace game

#pragma once
// The shortage prompt: opened when the player lacks gems (kind 2) or cash (kind 3), it offers
// the smallest real-money pack of that currency that covers the shortfall and the largest one,
// and a way to the shop's section for that currency.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/battle/IBuyDiamondTips.h"
#include "ui/home/ActivityRewardItem.h"

namespace game {

class UIBuyDiamondTipsData : public engine::UIPanelData {};

class UIBuyDiamondTips : public engine::UIPanel, public IBuyDiamondTips {
 public:
  static constexpr int kGem = 2;
  static constexpr int kViewCount = 2;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  UIBuyDiamondTips();
  ~UIBuyDiamondTips() override;

  engine::Handle<engine::Button> panel_back;
  engine::Handle<engine::Button> btn_tips_close;
  engine::Handle<engine::Button> btn_more;
  engine::Handle<engine::Text> TitleText;
  engine::Handle<engine::Transform> Gird;
  // The offer views "rewarditem1" and "rewarditem2" under Gird.
  std::array<engine::Handle<ActivityRewardItem>, kViewCount> rewardItems;

  std::int64_t mLackNum = 0;
  int mType = kGem;
  std::function<void()> _closeListener;

  // Stores the shortfall, its kind and the close action, and fills the prompt.
  void SetData(std::int64_t lackNum, int type, std::function<void()> closeListener);
  // Stores the shortfall and its kind and fills the prompt; the close action is kept.
  void upView(std::int64_t lackNum, int type) override;
  void SetCloseListener(std::function<void()> listener) override;
  // Runs the close action, closes, goes home and asks the shop for the stored section.
  void OnMoreClick();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;

 private:
  void ShowOffer(ActivityRewardItem* view, std::int32_t shopId);
  void Buy(std::int32_t shopId);
  std::string layoutTitle_;
};

}  // namespace game

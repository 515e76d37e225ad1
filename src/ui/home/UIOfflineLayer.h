#pragma once
// The idle reward screen: cash and gems earned since the last claim at the hourly rates of the
// player's stage, the rates of the next step of the idle reward table, and a row of chapter
// flags. Collecting grants both amounts, restarts the idle clock and closes the screen. It is
// filled once, when it opens.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UIOfflineLayerData : public engine::UIPanelData {};

class UIOfflineLayer : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIOfflineLayer";
  // The rates of a stage that the table has no row for.
  static constexpr std::int32_t kFallbackRate = 100;
  // Registers the panel (common layer; the safe opens it on the pop-up layer) with its layout.
  static void Register();

  // The row of the idle reward table (keys 0 to count - 1 in file order) for `stage`: the first
  // whose Stage is above it; past the last row, the last row; -1 for an empty table.
  static int RowKeyFor(std::int32_t stage);
  // The amount of `seconds` at `ratePerHour`, cut toward zero.
  static std::int32_t IdleAmount(std::int64_t seconds, std::int32_t ratePerHour);

  // Controls.
  engine::Handle<engine::Button> Mask;
  engine::Handle<engine::Button> BtnCollect;
  engine::Handle<engine::Button> BtnClose;
  engine::Handle<engine::Button> BtnInfo;
  engine::Handle<engine::Button> PanelTips;
  engine::Handle<engine::Text> TextMoney;
  engine::Handle<engine::Text> TextGem;
  engine::Handle<engine::Text> TextMoneyDetail;
  engine::Handle<engine::Text> TextGemDetail;
  engine::Handle<engine::Text> TextNextStage;
  engine::Handle<engine::Text> TextNextCrash;
  engine::Handle<engine::Text> TextNextGem;
  engine::Handle<engine::Transform> RectAreaList;
  engine::Handle<engine::GameObject> ImageFlagOccupied;
  engine::Handle<engine::GameObject> ImageFlagOccupying;
  engine::Handle<engine::GameObject> ImageFlagUnOccupy;

  // State.
  std::int32_t idleMoney = 100;
  std::int32_t idleGem = 10;

  void InitView();
  void InitAreaFlags();
  void CollectIdleReward();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;

 private:
  void PlaceFlag(int slot, const engine::Handle<engine::GameObject>& flag);
  bool collected_ = false;
};

}  // namespace game

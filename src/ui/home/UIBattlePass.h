#pragma once
// The battle pass screen: the season number and its time left, the pass level with its bar, the
// list of level rows (UiBattlePassItem, one per list cell; entry 0 is the title row), the badge
// of the next special reward below the view, the detail of a tapped reward and the offer of the
// premium track (in-app product 4001). All pass state lives in BattlePassData; the screen reads
// it, and refreshes on its events.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/home/UiBattlePassItem.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

struct BattlePassItem;
struct EntityData_ItemCfg;
class BattlePassData;
class GridScroller;

class UIBattlePassData : public engine::UIPanelData {};

class UIBattlePass : public engine::UIPanel, public IBattlePassView {
 public:
  static constexpr const char* kName = "UIBattlePass";
  static constexpr float ItemHeight = 384.f;             // one row in layout units
  static constexpr std::int32_t kPremiumProduct = 4001;  // the premium track's in-app row
  static constexpr int kCounters = 7;                    // the offer's total lines
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // The time text of `secondsLeft` of a running season, "{0}d {1}h {2}m".
  static std::string TimeText(std::int64_t secondsLeft);
  // The offer's total line of an item: gems 0, cash 1, honour 6; other items by quality
  // (1 -> 5, 2 -> 2, 3 -> 4, 4 -> 3), anything else 0.
  static int CountItemNum(std::int32_t id);

  // Controls.
  engine::Handle<engine::ScrollRect> ScrollPanel;
  engine::Handle<engine::RectTransform> Content;
  engine::Handle<engine::Button> SpValue;
  engine::Handle<engine::Text> SeasonNum;
  engine::Handle<engine::Text> SeasonName;
  engine::Handle<engine::Text> TimeLeft;
  engine::Handle<engine::Button> BtnBuy;
  engine::Handle<engine::Slider> ProcessBar;
  engine::Handle<engine::Text> LevelText;
  engine::Handle<engine::Text> NextSeasonTime;
  engine::Handle<engine::RectTransform> ItemContent;
  engine::Handle<engine::Button> BtnBack;
  engine::Handle<engine::RectTransform> BuyVipPanel;
  engine::Handle<engine::Button> BtnCloseVip;
  engine::Handle<engine::Button> BtnBuyVip;
  engine::Handle<engine::Text> SeasonRewardTip;
  engine::Handle<engine::Text> PassLeftTime;

  // State.
  bool IsFinish = false;
  std::chrono::sys_seconds seasonStartTime{};
  std::int64_t seasonTotleTime = 0;
  // Entry 0 is empty (the title row), entry k the row of pass level k.
  std::vector<std::shared_ptr<BattlePassItem>> listBattlePassItem;
  // Levels of the special rows whose premium reward is not taken, in list order.
  std::vector<std::int32_t> spItemIndex;
  std::int32_t availableLv = 0;
  bool isNew = false;
  float itemCount = 0.f;  // rows that fit in the viewport
  std::int32_t curShowLevel = 0;

  void InitBattlePassPanel();
  void InitRewardItem(engine::Transform* cell, int index);
  void SetLevelBar(std::int32_t exp, std::int32_t level, std::int32_t maxExp);
  void ScrollLocate();
  void OnScrollMove(engine::Vector2 position);
  void ShowSpItem(std::int32_t level);
  void OnClickSpItem();
  void ScrollToTargetLevel(std::int32_t targetLv);
  void OpenBuyVip();
  void OnBtnBuyVip();
  void OnBtnCloseVip();
  void OnBuyVip();
  // The detail of a tapped reward at a world position; `index` places its pointer: 1 left,
  // 2 right, 3 centre.
  void ShowItemContent(engine::Vector3 worldPosition, const EntityData_ItemCfg& itemCfg,
                       std::int64_t num, int index) override;
  void OnAddBattlePassExp();
  void OnGetBattlePassItem(std::int32_t level);
  // Once a second while a running season shows: the time left, or "SeasonEnded" once the
  // season is over (then the countdown stops).
  void TimeCountDown();
  // Hands every row of the list the pass level and the premium flag.
  void UpdateList();
  void OnBtnClose();

  GridScroller* Scroller() const;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  static BattlePassData& Pass();
  void ShowSeasonEnded();
  // The rows of the list's cells.
  std::vector<UiBattlePassItem*> Rows() const;

  std::unique_ptr<engine::ResLoader> resLoader;
  engine::ListenerId scrollListener_ = 0;
};

}  // namespace game

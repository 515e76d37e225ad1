#pragma once
// The treasure box screen: the troop box queue (soldier cards, opened early for cash) and the
// capo box queue (hero cards, opened early for gems) of the player data. Only the first box of
// a queue counts down; it opens for free once its time is up, else for a price that falls with
// the minutes left; an advert brings the opening an hour closer, three times a day per queue.
// The time left is always taken from the stored opening time, so the price charged is the one
// for the time left at the press.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/UIHelp.h"
#include "engine/anim/Animator.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UITreasureBoxData : public engine::UIPanelData {};

class UITreasureBox : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITreasureBox";
  static constexpr std::int32_t kTroopPool = 103;
  static constexpr std::int32_t kCapoPool = 104;
  static constexpr std::int32_t kTroopPromptKind = 3;  // cash
  static constexpr std::int32_t kCapoPromptKind = 2;   // gems
  // Where the open button and its label stand (x, y of their local positions).
  static constexpr float kOpenX = 256.63f;
  static constexpr float kOpenY = -1.73f;
  static constexpr float kOpenAloneY = 95.f;  // with no advert button beside it
  static constexpr float kLabelX = 3.3f;
  static constexpr float kLabelY = 22.7f;  // above the price; 0 when the box is free
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // The instant-open prices for `secondsLeft` (whole minutes left, single precision, cut).
  static std::int32_t CashCost(std::int32_t secondsLeft);
  static std::int32_t DiamondCost(std::int32_t secondsLeft);

  // The controls of one half; the names are the troop / capo controls of the layout.
  struct BoxHalf {
    engine::Handle<engine::GameObject> box;       // SoldierBox / CapoBox
    engine::Handle<engine::GameObject> emptyBox;  // EmptySoldierBox / EmptyCapoBox
    engine::Handle<engine::Text> emptyText;       // NoTroopBox / NoCapoBox
    engine::Handle<engine::GameObject> numBg;     // SoldierBoxNumBg / CapoBoxNumBg
    engine::Handle<engine::Text> num;             // SoldierBoxNum / CapoBoxNum
    engine::Handle<engine::Animator> jump;        // Effect_BoxSoldier_Jump / Effect_BoxHero_Jump
    engine::Handle<engine::GameObject> timeBg;    // TroopTimeBg / CapoTimeBg
    engine::Handle<engine::Text> time;            // TroopBoxTime / CapoBoxTime
    engine::Handle<engine::Button> btnOpen;       // BtnOpenTroopBox / BtnOpenCapoBox
    engine::Handle<engine::Text> openNow;         // TroopOpenNow / CapoOpenNow
    engine::Handle<engine::GameObject> currency;  // Cash / Diamond, with the price
    engine::Handle<engine::Text> price;           // CashNum / DiamondNum
    engine::Handle<engine::Button> btnAds;        // BtnTroopAds / BtnCapoAds
    engine::Handle<engine::GameObject> leftTime;  // TroopLeftTime / CapoLeftTime
    engine::Handle<engine::Text> leftCount;       // LeftTroopTimeCount / LeftCapoTimeCount
    engine::Handle<engine::Button> btnGet;        // BtnGetTroop / BtnGetCapo
    engine::Handle<engine::GameObject> tips;      // TroopTips / CapoTips
    engine::Handle<engine::Text> tipsText;        // TroopTipsText / CapoTipsText
    engine::Handle<engine::Button> btnTips;       // BtnTroopTips / BtnCapoTips
    engine::Handle<engine::Button> btnTipsBg;     // BtnTroopTipsBg / BtnCapoTipsBg
  };
  BoxHalf troop;
  BoxHalf capo;
  engine::Handle<engine::Button> Close;

  // State.
  std::int32_t troopBoxTime = 0;  // seconds left; 0 or less is ready
  std::int32_t capoBoxTime = 0;
  std::int32_t cashCost = 0;
  std::int32_t diamondCost = 0;
  std::int32_t addPlayerExp = 0;  // of the last opening
  float timer = 0.f;

  void InitPanel();
  void RefreshTroopBoxTime();
  void RefreshCapoBoxTime();
  void RefreshCashCost();
  void RefreshDiamondCost();
  // After a rewarded advert of that queue (the data view has counted it and moved the time).
  void TroopAdsSuccess();
  void CapoAdsSuccess();
  void TipsLocalization();
  // The open buttons: free when the time is up, else paid (or the shortage prompt).
  void OpenTroopBox();
  void OpenCapoBox();

  void Update() override;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;

 private:
  void InitHalf(BoxHalf& half, bool hero);
  void OpenBox(bool hero);
  void WatchAd(bool hero);
  // Reads both times left from the stored opening times.
  void ReadTimes();
};

}  // namespace game

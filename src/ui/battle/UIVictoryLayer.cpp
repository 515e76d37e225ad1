/*
 * Computes what a won stage pays, displays it and later adds it to the player's data.
 * InitializeView fills the reward fields from the kill count and the won stage's row, and
 * ClaimReward reads those same fields, so it has to run after InitializeView. The reward row and
 * the unlock check both rely on the stage counter having already advanced by one. Grant ties the
 * steps together: unlock check, payout, then the event for the main map's box animation.
 */
#include "ui/battle/UIVictoryLayer.h"

#include <string>

#include "config/ConfigEnums.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/battle/UILayout.h"
#include "ui/battle/UISoliderUnlock.h"

namespace game {
namespace {

constexpr engine::Color kTitleColor{1.f, 0.82f, 0.25f, 1.f};

std::int32_t CurrentStage() { return GameDataMgr::Instance().PlayerData().Stage(); }

}  // namespace

void UIVictoryLayer::Register() {
  engine::UIManager::Register<UIVictoryLayer>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIVictoryLayer& panel) {
        BuildLayout(root, panel,
                    engine::LocalizationManager::GetTranslation("UIVictoryLayer/Title", "Victory"),
                    kTitleColor);
        // Built under ContentReward, which BuildLayout has to have set up first.
        panel.RewardSpecialItem = ItemReward::Build(
            *layout::Node("RewardSpecialItem", panel.ContentReward.Get(), {120.f, 0.f}, {200, 200})
                 ->gameObject());
      });
}

// The default of one kill matches the fallback InitializeView uses when the panel has no data.
std::shared_ptr<engine::UIPanelData> UIVictoryLayer::CreateDefaultData() const {
  auto data = std::make_shared<UIVictoryLayerData>();
  data->enemyDeathNum = 1;
  return data;
}

void UIVictoryLayer::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnBack.Get(), [this] { GoBack(); });
  UIHelp::OnBtnClick(BtnAd.Get(), [this] { WatchVideo(); });
  InitializeView();
  LogScreenEvent("levelVictory", {{"level", std::to_string(CurrentStage())}});
}

void UIVictoryLayer::InitializeView() {
  PlayResultAnim("win");
  const auto* data = GetData<UIVictoryLayerData>();
  moneyNum = KillCash(data ? data->enemyDeathNum : 1);
  // Every amount but the cash goes back to zero, because the switch below sets at most one special
  // amount and ClaimReward grants all of them.
  gemNum = medalNum = expNum = playerExpNum = normaoBoxNum = goldBoxNum = 0;
  if (RewardSpecialItem) RewardSpecialItem->gameObject()->SetActive(false);
  // The stage manager has already moved past the stage won.
  const auto* row = EntityData_StageCfgMgr::Instance().GetDataByID(CurrentStage() - 1);
  // Without a row only the kill cash is shown and granted, and the special item stays hidden.
  if (row) {
    using RT = ItemReward::RewardType;
    std::optional<std::pair<RT, std::int32_t>> special;
    switch (static_cast<StageType>(row->Type)) {
      case StageType::Coins:
        // Gold joins the cash total, so it appears in the ordinary cash item and is multiplied
        // with it in ClaimReward.
        moneyNum += row->Gold;
        break;
      case StageType::Gems:
        // The assignment inside the braces fills the field to be granted and the pair to be shown
        // from one value. The cases below do the same.
        special = {RT::Gem, gemNum = row->Special_Award};
        break;
      case StageType::Medal:
        special = {RT::Medal, medalNum = row->Prestige_Award};
        break;
      case StageType::Exp:
        special = {RT::Exp, expNum = row->Exp_Award};
        break;
      case StageType::NormalBox:
        special = {RT::NormalBox, normaoBoxNum = row->Solider_Award};
        break;
      case StageType::GoldBox:
        special = {RT::GoldBox, goldBoxNum = row->Hero_Award};
        break;
      default:
        break;
    }
    if (special && RewardSpecialItem) {
      RewardSpecialItem->gameObject()->SetActive(true);
      RewardSpecialItem->OnInit(special->first, special->second);
    }
    playerExpNum = row->PlayerExp;
  }
  if (RewardItem) RewardItem->OnInit(ItemReward::RewardType::Money, moneyNum);
}

void UIVictoryLayer::ClaimReward(std::int32_t multiplay) {
  GameDataMgr::SaveScope save;
  // The cast comes before the product, so it is computed in 64 bits: 1,000,000,000 × 3 would not
  // fit in 32. The multiplier applies to no other reward.
  UIHelp::AddMoney(static_cast<std::int64_t>(moneyNum) * multiplay, true, "");
  UIHelp::AddGem(gemNum, true, "");
  UIHelp::AddItemPass(medalNum, true, "");
  UIHelp::AddHonor(expNum, true, "");
  UIHelp::AddPlayerExp(playerExpNum, true, "");
  UIHelp::AddHeroBox(goldBoxNum, true, "");
  UIHelp::AddSoldierBox(normaoBoxNum, true, "");
}

void UIVictoryLayer::CheckSoldierUnlock() {
  const std::int32_t stage = CurrentStage();
  for (const auto& [id, row] : EntityData_SoldierCfgMgr::Instance().Dict()) {
    // A row with UlockStage 7 matches when the counter reads 8, which is right after stage 7 was
    // won.
    if (row.UlockStage + 1 != stage) continue;
    if (row.ID > 0) {
      auto data = std::make_shared<UISoliderUnlockData>();
      data->soldierId = row.ID;
      engine::UIManager::Open<UISoliderUnlock>(engine::UILayer::PopUp, data);
    }
    // Ends the search at the first matching row, so one call opens at most one unlock panel.
    return;
  }
}

void UIVictoryLayer::GoBack() { Leave(1); }

void UIVictoryLayer::Grant(std::int32_t multiplay) {
  CheckSoldierUnlock();
  ClaimReward(multiplay);
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainMapBoxAnim);
}

}  // namespace game

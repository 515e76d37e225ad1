/*
 * Fills the shared result screen for a lost battle. OnInit wires the buttons, works out the kill
 * cash and logs the failed stage; both buttons end in the base class's Leave, which calls back
 * into Grant with the factor.
 */
#include "ui/battle/UIDefeatLayer.h"

#include <string>

#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "ui/battle/ScreenAnalytics.h"

namespace game {
namespace {

constexpr engine::Color kTitleColor{0.85f, 0.3f, 0.28f, 1.f};

}  // namespace

void UIDefeatLayer::Register() {
  engine::UIManager::Register<UIDefeatLayer>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIDefeatLayer& panel) {
        BuildLayout(root, panel,
                    engine::LocalizationManager::GetTranslation("UIDefeatLayer/Title", "Defeat"),
                    kTitleColor);
      });
}

std::shared_ptr<engine::UIPanelData> UIDefeatLayer::CreateDefaultData() const {
  auto data = std::make_shared<UIDefeatLayerData>();
  // Opened without data of its own, the screen counts one kill.
  data->enemyDeathNum = 1;
  return data;
}

void UIDefeatLayer::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnBack.Get(), [this] { ClaimReward(); });
  UIHelp::OnBtnClick(BtnAd.Get(), [this] { WatchVideo(); });
  InitializeView();
  LogScreenEvent("levelFail",
                 {{"level", std::to_string(GameDataMgr::Instance().PlayerData().Stage())}});
}

void UIDefeatLayer::InitializeView() {
  PlayResultAnim("lose");
  const auto* data = GetData<UIDefeatLayerData>();
  // Kept in moneyNum because Grant pays from it later; the cell shows the single amount, before
  // any advert factor.
  moneyNum = KillCash(data ? data->enemyDeathNum : 1);
  if (RewardItem) RewardItem->OnInit(ItemReward::RewardType::Money, moneyNum);
}

void UIDefeatLayer::ClaimReward() { Leave(1); }

// The cash is widened before the multiplication: 1,000,000,000 times 3 gives 3,000,000,000, which
// 32 bits cannot hold.
void UIDefeatLayer::Grant(std::int32_t multiplay) {
  UIHelp::AddMoney(static_cast<std::int64_t>(moneyNum) * multiplay, true, "");
}

}  // namespace game

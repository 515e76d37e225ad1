/*
 * Lays out the strip with both army sizes and fills it for one of two modes. Build creates the
 * nodes, OnInit picks the mode and records the enemy total, and updateArmyNum then derives the
 * cash from how far the enemy count has dropped below that total. OnInit therefore has to run
 * before the first updateArmyNum, or the drop is measured from 0.
 */
#include "ui/battle/ItemBattleTop.h"

#include <string>

#include "battle/field/UIPreviewEnemyLayer.h"
#include "config/ConstKey.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/Image.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/battle/UILayout.h"

namespace game {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseTime = 0.15f;

ItemBattleTop* ItemBattleTop::Build(engine::Transform* parent, engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(kName, parent, pos, {1000.f, 160.f});
  // The strip behind the counts; presses go through it to the field.
  auto* strip = root->gameObject()->AddComponent<engine::Image>();
  strip->SetColor(layout::kStripColor);
  strip->raycastTarget = false;
  auto* top = root->gameObject()->AddComponent<ItemBattleTop>();
  top->TextLevel = layout::AddText("TextLevel", root, {0.f, 50.f}, {400.f, 50.f}, "", 36);
  top->TextArmyNum = layout::AddText("TextArmyNum", root, {-300.f, -20.f}, {200.f, 60.f}, "", 44);
  top->TextArmyNum->SetColor(layout::kOwnSideColor);
  top->TextEnemyNum = layout::AddText("TextEnemyNum", root, {300.f, -20.f}, {200.f, 60.f}, "", 44);
  top->TextEnemyNum->SetColor(layout::kEnemySideColor);
  top->TextMoney = layout::AddText("TextMoney", root, {0.f, -20.f}, {200.f, 60.f}, "0", 40);
  top->TextMoney->SetColor(layout::kFillColor);
  // Shares its place with TextMoney, which works because OnInit shows one and hides the other.
  top->BtnWatch = layout::AddButton("BtnWatch", root, {0.f, -20.f}, {120.f, 80.f});
  layout::AddLabel(top->BtnWatch.Get(), "UIBattle/Watch", "Enemy", {}, {}, 28);
  return top;
}

void ItemBattleTop::Start() {
  if (!BtnWatch) return;
  UIHelp::OnBtnClick(BtnWatch.Get(), [] {
    engine::UIManager::OpenByName(UIPreviewEnemyLayer::kName, engine::UILayer::Common);
    LogScreenEvent("clickEnemyReview");
  });
}

void ItemBattleTop::OnInit(int armyTotalNum, int enemyTotalNum, bool isBattleReady) {
  const std::string stage = std::to_string(GameDataMgr::Instance().PlayerData().Stage());
  if (TextLevel)
    TextLevel->SetText(engine::LocalizationManager::GetTranslation("UIBattle/Level", "Level") +
                       "  " + stage);
  if (TextMoney) TextMoney->SetText("0");
  if (TextArmyNum) TextArmyNum->SetText(std::to_string(armyTotalNum));
  if (TextEnemyNum) TextEnemyNum->SetText(std::to_string(enemyTotalNum));
  totalNum = enemyTotalNum;
  if (TextLevel) TextLevel->gameObject()->SetActive(!isBattleReady);
  if (TextMoney) TextMoney->gameObject()->SetActive(!isBattleReady);
  if (BtnWatch) BtnWatch->gameObject()->SetActive(isBattleReady);
}

void ItemBattleTop::updateArmyNum(int ourArmyNum, int enemyNum) {
  if (TextArmyNum) TextArmyNum->SetText(std::to_string(ourArmyNum));
  if (TextEnemyNum) TextEnemyNum->SetText(std::to_string(enemyNum));
  // Kills are counted from the total, not added up call by call, so a skipped frame loses nothing.
  // With a total of 50, 47 enemies left and a table value of 2, the cash is (50 - 47) * 2 = 6.
  const int money = (totalNum - enemyNum) * ConstantTable::NumInt(ConstKey::Enemy_Soldier_Gold);
  // Without this return the label would be rewritten and its pulse restarted even when the cash
  // has not changed.
  if (money == curMoney) return;
  curMoney = money;
  if (!TextMoney) return;
  TextMoney->SetText(std::to_string(money));
  layout::Pulse(TextMoney->transform(), kPulseScale, kPulseTime);
}

}  // namespace game

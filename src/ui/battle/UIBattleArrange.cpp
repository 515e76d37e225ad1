/*
 * Runs the screen a player sees between fights: it shows the stage, both army sizes and the cost
 * of recruiting, and leads on to the bag, the recruit screens, the fight or home. OnInit hooks up
 * the events and fills the view, while the clicks are bound later, when InitPanel runs.
 * UpdateBuyView picks the top unlocked soldier-draw row into _maxSoldierDrawCfg, and the lucky
 * bar, the red dot and buySoldier all work from that row. Events then refresh single parts of the
 * view. Other code reaches the open screen through the hooks that Register places in
 * DataViewServices.
 */
#include "ui/battle/UIBattleArrange.h"

#include <string>

#include "battle/field/GameMain.h"
#include "battle/field/TeamController.h"
#include "battle/field/UIHeroInfoLayer.h"
#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/BagManager.h"
#include "data/DataViewServices.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/i18n/Format.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "ui/battle/IBuyDiamondTips.h"
#include "ui/battle/ITopLayer.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/battle/UIBagLayer.h"
#include "ui/battle/UILayout.h"
#include "ui/home/LuckyBar.h"

namespace game {
namespace {

// buySoldier opens one of these three by name: the lucky pick when the bar is full, the section
// draw when that feature is unlocked, and the plain paid draw otherwise.
constexpr const char* kDrawCard = "UIDrawCard";
constexpr const char* kDrawCardLucky = "UIDrawCardLucky";
constexpr const char* kDrawCardSection = "UIDrawCardSection";
constexpr float kCameraBlend = 0.4f;
// Tint of the price while BuyCardCheck refuses the purchase; it is white otherwise.
constexpr engine::Color kShortColor{1.f, 0.5f, 0.4f, 1.f};
// The hero card the developer button grants.
constexpr SoldierData kDeveloperHero{10001, SoldierType::Soldier, 1, 1, 0, true};

// The test buttons stand in developer builds only.
constexpr bool kDeveloperBuild = CONVOY_DEVELOPER != 0;

std::int32_t Stage() { return GameDataMgr::Instance().PlayerData().Stage(); }
std::int64_t Cash() {
  return GameDataMgr::Instance().ItemListData().GetItemNum(ConstValue::ITEM_MONEY);
}
std::string StageText() { return std::to_string(Stage()); }

// Gives null both when the screen was never created and when it exists but is closed, so the hooks
// set in Register do nothing in either case.
UIBattleArrange* OpenArrange() {
  auto* arrange = engine::UIManager::Get<UIBattleArrange>();
  return arrange && arrange->isOpen() ? arrange : nullptr;
}

// Returns null after logging when the panel can't be opened, so a caller can recover, as the bag
// button does. The data is moved into the call and must not be used afterwards.
engine::UIPanel* OpenOrLog(const char* name, engine::UILayer layer,
                           std::shared_ptr<engine::UIPanelData> data = nullptr) {
  engine::UIPanel* panel = engine::UIManager::OpenByName(name, layer, std::move(data));
  if (!panel) engine::Log::Warning(std::string("[UIBattleArrange] ") + name + " is not available");
  return panel;
}

}  // namespace

// The build callback creates the controls and fills the panel's handles; no click is bound here.
// The hooks at the end look the screen up again on each call instead of holding a pointer, so they
// stay valid when the panel is closed or created anew.
void UIBattleArrange::Register() {
  engine::UIManager::Register<UIBattleArrange>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIBattleArrange& p) {
        engine::Transform* r = root.transform();
        p.itemBattleTop = ItemBattleTop::Build(r, {0.f, 800.f});
        p.txt_level = layout::AddText("txt_level", r, {0.f, 640.f}, {400.f, 60.f}, "", 40);

        p.btn_buy =
            layout::AddButton("btn_buy", r, {0.f, -800.f}, {300.f, 160.f}, layout::kGoColor);
        engine::Transform* buy = p.btn_buy->transform();
        layout::AddLabel(p.btn_buy.Get(), "UIBattleArrange/Buy", "Recruit", {0.f, 35.f},
                         {280.f, 70.f}, 40);
        p.img_buy_rp = layout::AddRedDot("img_buy_rp", buy, {130.f, 60.f});
        // PanelPrice and PanelLuckyPoint take the same spot on the buy button, so whoever shows
        // one must hide the other. UpdateBuyView and UpdateLuckyValue do this switch.
        engine::Transform* price = layout::Node("PanelPrice", buy, {0.f, -40.f}, {260.f, 60.f});
        p.PanelPrice = engine::Handle<engine::GameObject>(price->gameObject());
        p.txt_buy_money = layout::AddText("txt_buy_money", price, {}, {260.f, 60.f}, "", 34);
        engine::Transform* lucky =
            layout::Node("PanelLuckyPoint", buy, {0.f, -40.f}, {260.f, 60.f});
        p.PanelLuckyPoint = engine::Handle<engine::GameObject>(lucky->gameObject());
        p.SliderLucky = layout::AddSlider("SliderLucky", lucky, {}, {240.f, 30.f});
        p.ImgLuckyFull = layout::AddMark("ImgLuckyFull", lucky, {}, {240.f, 30.f});
        p.ImgLuckyFull->SetColor(layout::kFillColor);
        p.TextLuckyProgress = layout::AddText("TextLuckyProgress", lucky, {}, {240.f, 40.f});

        p.btn_bag = layout::AddButton("btn_bag", r, {-380.f, -800.f}, {200.f, 160.f});
        layout::AddLabel(p.btn_bag.Get(), "UIBattleArrange/Bag", "Bag");
        p.img_bag_rp = layout::AddRedDot("img_bag_rp", p.btn_bag->transform(), {80.f, 60.f});
        p.btn_fight =
            layout::AddButton("btn_fight", r, {380.f, -800.f}, {200.f, 160.f}, layout::kFightColor);
        layout::AddLabel(p.btn_fight.Get(), "UIBattleArrange/Fight", "Fight", {}, {}, 48);
        p.btn_back = layout::AddButton("btn_back", r, {-440.f, 800.f}, {120.f, 100.f});
        layout::AddLabel(p.btn_back.Get(), "UIBattleArrange/Back", "Back", {}, {}, 30);
        p.btn_card = layout::AddButton("btn_card", r, {440.f, 640.f}, {120.f, 100.f});
        layout::AddLabel(p.btn_card.Get(), "UIBattleArrange/Cards", "Cards", {}, {}, 30);
        // In other builds btn_hero stays an empty handle, which is why RegisterEvent tests it
        // before binding.
        if (kDeveloperBuild) {
          p.btn_hero = layout::AddButton("btn_hero", r, {440.f, 800.f}, {120.f, 100.f});
          layout::AddLabel(p.btn_hero.Get(), "UIBattleArrange/Hero", "+Capo", {}, {}, 28);
        }
      });
  DataViewServices::Screens& screens = DataViewServices::screens();
  screens.isArrangeOpen = [] { return OpenArrange() != nullptr; };
  screens.updateBagNoice = [](bool state) {
    if (UIBattleArrange* a = OpenArrange()) a->UpdateBagNoice(state);
  };
  screens.refillArrange = [] {
    if (UIBattleArrange* a = OpenArrange()) a->InitPanelContent();
  };
}

std::shared_ptr<engine::UIPanelData> UIBattleArrange::CreateDefaultData() const {
  return std::make_shared<UIBattleArrangeData>();
}

// Listeners go to two separate buses, EventMgr for the army count and EventListenerManager for the
// rest. Their callbacks capture this, so the close cleanup has to take the screen off both; a
// listener added on a third bus would need its own removal there.
void UIBattleArrange::OnInit(engine::UIPanelData*) {
  EventMgr::Instance().AddListener(ListenerType::OnUpdateArmyNum, this,
                                   [this] { UpdateAnimCount(); });
  auto& bus = EventListenerManager::Instance();
  bus.AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                       [this] { OnUpdateUnlockFunction(); });
  bus.AddEventListener(ListenerType::OnRefreshMoneyText, this, [this] { UpdateBuyCoins(); });
  bus.AddEventListener(ListenerType::OnRefreshLuckyValue, this, [this] { UpdateLuckyValue(); });
  bus.AddEventListener(ListenerType::OnTopLayerChangeTo, this, [this] { CloseSelf(); });
  AddCloseCleanup([this] {
    EventMgr::Instance().RemoveListener(this);
    EventListenerManager::Instance().RemoveEventListener(this);
  });
  // The first fill happens before the buttons are bound and perhaps before the board exists, so
  // everything it calls must cope without a TeamController.
  InitPanelContent();
}

void UIBattleArrange::OnShow() {
  if (engine::Camera* cam = engine::Camera::main())
    if (auto* brain = cam->gameObject()->GetComponent<engine::CameraBrain>())
      brain->DefaultBlend.time = kCameraBlend;
  engine::AudioManager::PlayMusic("bgm_camp");
  // The hero bars lie on the layer their seats give them, below the screens.
  engine::UIManager::Open<UIHeroInfoLayer>();
  engine::UIManager::OpenByName(ITopLayer::kName, engine::UILayer::Common);
  // The cast gives null for a missing panel as well as for one of another type, so a top layer
  // that failed to open is skipped.
  if (auto* top = dynamic_cast<ITopLayer*>(engine::UIManager::GetByName(ITopLayer::kName)))
    top->OnHidePlayerLevel();
}

// Fills the view a second time because the army counts read in OnInit may predate the trucks and
// convoys.
void UIBattleArrange::InitPanel() {
  RegisterEvent();
  InitPanelContent();
}

void UIBattleArrange::RegisterEvent() {
  UIHelp::OnBtnClick(btn_buy.Get(), [this] { buySoldier(); });
  UIHelp::OnBtnClick(btn_bag.Get(), [this] {
    // The screen hides rather than closes, so it keeps its state and can be shown again if the bag
    // fails to open.
    Hide();
    // Without the bag there is nothing to come back from.
    if (!OpenOrLog(UIBagLayer::kName, engine::UILayer::Common)) Show();
    LogScreenEvent("clickBarracks", {{"level", StageText()}});
  });
  UIHelp::OnBtnClick(btn_back.Get(), [this] {
    // The screen closes first, and the steps after it use only singletons and no member of this
    // panel. Keep it that way when adding a step, here and in the fight button.
    CloseSelf();
    if (TeamController* board = TeamController::Peek()) board->Restart();
    if (GameMain* main = GameMain::Peek()) main->ChangeToHome(false);
  });
  UIHelp::OnBtnClick(btn_fight.Get(), [this] {
    // The top layer opened by OnShow is closed along with this screen, before the cut scene
    // starts. The board is only peeked at, so without one the music and the event still follow.
    engine::UIManager::CloseByName(ITopLayer::kName);
    CloseSelf();
    if (TeamController* board = TeamController::Peek()) board->StartCutScene();
    engine::AudioManager::PlayMusic("bgm_battle", true);
    LogScreenEvent("levelStart", {{"level", StageText()}});
  });
  if (btn_hero)
    UIHelp::OnBtnClick(btn_hero.Get(), [] { GameDataMgr::Instance().AddHeroData(kDeveloperHero); });
}

// Refills the whole view and can be run again at will, as the refillArrange hook does. It binds
// nothing, so repeated calls don't stack up click handlers.
void UIBattleArrange::InitPanelContent() {
  OnUpdateUnlockFunction();
  if (txt_level)
    txt_level->SetText(engine::Format(
        "{0} {1}", engine::LocalizationManager::GetTranslation("UIBattleArrange/Level"), Stage()));
  if (itemBattleTop) {
    // Without a board both sides read 0, whereas UpdateAnimCount leaves the old numbers standing
    // in that case.
    TeamController* board = TeamController::Peek();
    itemBattleTop->OnInit(board ? board->GetSelfSoldierCount() : 0,
                          board ? board->GetEnemySoldierCount() : 0, true);
  }
  BagManager::Instance().UpdateBagRed();
  UpdateBuyView();
  UpdateBuyNoice();
}

void UIBattleArrange::OnUpdateUnlockFunction() {
  GameDataMgr& data = GameDataMgr::Instance();
  if (btn_buy)
    btn_buy->gameObject()->SetActive(data.IsFunctionUnlock(UnlockFunKey::Soldier_Drawcard));
  if (btn_bag) btn_bag->gameObject()->SetActive(data.IsFunctionUnlock(UnlockFunKey::Bag));
}

// Chooses the draw row for the current stage, then shows either the lucky bar or the price. The
// row must be set before UpdateLuckyValue runs, since the bar's maximum comes from it.
void UIBattleArrange::UpdateBuyView() {
  const std::int32_t stage = Stage();
  // Starts at -1 so that the count of unlocked rows becomes the id of the last one. With unlock
  // stages 0, 5 and 10 at stage 6, two rows pass, the count ends at 1 and row 1 is fetched. This
  // relies on ids running 0, 1, 2 without gaps and on rows visited in rising order of unlock
  // stage, because the loop stops at the first locked one.
  cardPoolCount = -1;
  for (const auto& [id, row] : EntityData_SoldierDrawCfgMgr::Instance().Dict()) {
    // A row unlocks only once the stage is past its number: a row with 5 is still locked at stage
    // 5 and opens at 6.
    if (row.UlockStage >= stage) break;
    ++cardPoolCount;
  }
  _maxSoldierDrawCfg = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(cardPoolCount);
  if (!_maxSoldierDrawCfg)
    engine::Log::Warning("[UIBattleArrange] no soldier-draw row unlocked at stage " +
                         std::to_string(stage));
  const bool lucky = BagManager::Instance().CheckUnlockSectionDrawCard();
  if (lucky) {
    UpdateLuckyValue();
  } else {
    if (PanelLuckyPoint) PanelLuckyPoint->SetActive(false);
    if (PanelPrice) PanelPrice->SetActive(true);
    UpdateBuyCoins();
  }
}

// Runs on each money event too, so the price colour and the red dot follow the cash while the
// screen is open.
void UIBattleArrange::UpdateBuyCoins() {
  BagManager& bag = BagManager::Instance();
  if (txt_buy_money) {
    txt_buy_money->SetText(std::to_string(bag.CostMoney(nullptr)));
    txt_buy_money->SetColor(bag.BuyCardCheck(false, nullptr) ? engine::Color::white()
                                                             : kShortColor);
  }
  UpdateBuyNoice();
}

int UIBattleArrange::MaxLuckyPoint() const {
  return _maxSoldierDrawCfg ? _maxSoldierDrawCfg->MaxLuckyPoint : 0;
}

// Besides filling the bar it swaps the price panel out, so a call is enough to turn the buy button
// to its lucky form.
void UIBattleArrange::UpdateLuckyValue() {
  if (PanelLuckyPoint) PanelLuckyPoint->SetActive(true);
  if (PanelPrice) PanelPrice->SetActive(false);
  FillLuckyBar(SliderLucky.Get(), ImgLuckyFull.Get(), TextLuckyProgress.Get(),
               GameDataMgr::Instance().PlayerData().LuckyPoint(), MaxLuckyPoint());
  UpdateBuyNoice();
}

// Lights the dot when a card can be bought or the lucky bar is full.
void UIBattleArrange::UpdateBuyNoice() {
  if (!img_buy_rp) return;
  const int max = MaxLuckyPoint();
  // The cap must be above 0, or a row without one would count as full: 0 points against a cap of 0
  // would pass the comparison. With a cap of 100, the dot lights from 100 points on.
  const bool luckyFull = max > 0 && GameDataMgr::Instance().PlayerData().LuckyPoint() >= max;
  img_buy_rp->gameObject()->SetActive(BagManager::Instance().BuyCardCheck(false, nullptr) ||
                                      luckyFull);
}

// Skips the work while the counter is not visible; InitPanelContent reads the counts afresh when
// the view is refilled.
void UIBattleArrange::UpdateAnimCount() {
  if (!itemBattleTop || !itemBattleTop->gameObject()->activeInHierarchy()) return;
  TeamController* board = TeamController::Peek();
  if (!board) return;
  itemBattleTop->OnInit(board->GetSelfSoldierCount(), board->GetEnemySoldierCount(), true);
}

void UIBattleArrange::UpdateBagNoice(bool) {
  if (img_bag_rp) img_bag_rp->gameObject()->SetActive(false);
}

// Only opens the matching recruit screen; no cash or lucky points are taken here. The section draw
// goes first and returns, so the cash check applies to the plain draw alone.
void UIBattleArrange::buySoldier() {
  if (!_maxSoldierDrawCfg) {
    engine::Log::Warning("[UIBattleArrange] no soldier-draw row to recruit from");
    return;
  }
  BagManager& bag = BagManager::Instance();
  if (bag.CheckUnlockSectionDrawCard()) {
    // A tier without a lucky cap never offers the lucky pick.
    const int max = MaxLuckyPoint();
    if (max > 0 && GameDataMgr::Instance().PlayerData().LuckyPoint() >= max) {
      auto data = std::make_shared<UIDrawCardLuckyData>();
      data->soldierDrawCfg = _maxSoldierDrawCfg;
      OpenOrLog(kDrawCardLucky, engine::UILayer::Common, std::move(data));
    } else {
      OpenOrLog(kDrawCardSection, engine::UILayer::Common);
    }
    return;
  }
  if (!AskForMissingCash(bag.CostMoney(nullptr))) return;
  // The plain draw gets row 0 as its own row and the top unlocked row beside it. Both are pointers
  // into the config table, not copies.
  const EntityData_SoldierDrawCfg* first = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(0);
  if (!first) {
    engine::Log::Warning("[UIBattleArrange] no soldier-draw row 0 to recruit from");
    return;
  }
  auto data = std::make_shared<UIDrawCardData>();
  data->soldierDrawCfg = first;
  data->maxSoldierDrawCfg = _maxSoldierDrawCfg;
  OpenOrLog(kDrawCard, engine::UILayer::Common, std::move(data));
}

// Cash equal to the price is enough. With 320 in hand and a price of 500, the prompt is given the
// missing 180 and the result is false.
bool UIBattleArrange::AskForMissingCash(std::int64_t price) {
  const std::int64_t cash = Cash();
  if (cash >= price) return true;
  engine::UIPanel* prompt = OpenOrLog(IBuyDiamondTips::kName, engine::UILayer::PopUp);
  // The result is false even when the prompt can't be opened, so the purchase stops either way.
  if (auto* tips = dynamic_cast<IBuyDiamondTips*>(prompt)) {
    tips->SetCloseListener({});
    tips->upView(price - cash, IBuyDiamondTips::kCash);
  }
  return false;
}

}  // namespace game

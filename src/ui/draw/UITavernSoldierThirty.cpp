/*
 * Deals a batch of cards into a grid over time and then plays a shared reveal across them. SetData
 * clears the previous batch and starts the Deal coroutine, which creates one cell and one display
 * record per card, pausing after each. Once all are dealt, it starts the reveal sequence and sets
 * up the price and buttons. OnSkipClick jumps that sequence to its end state, and both exits give
 * the records and raw results to the card obtained tip.
 */
#include "ui/draw/UITavernSoldierThirty.h"

#include <string>

#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/draw/DrawResultParts.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/home/UILayout.h"

namespace game {

void UITavernSoldierThirty::Register() {
  using layout::Node;
  engine::UIManager::Register<UITavernSoldierThirty>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITavernSoldierThirty& panel) {
        engine::Transform* r = root.transform();
        engine::Image* backdrop = layout::AddMark("ActionPanel", r, {}, {1080, 1920});
        backdrop->SetColor(layout::kDimColor);
        backdrop->gameObject()->SetActive(false);
        panel.ActionPanel = backdrop->gameObject();
        engine::RectTransform* content = Node("Content", r, {0.f, 250.f}, {1060, 1300});
        auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {165.f, 230.f};
        grid->spacing = {10.f, 20.f};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // Thirty cards fill 5 rows of 6. That takes 6 * 165 + 5 * 10 = 1040 units across and 5 *
        // 230 + 4 * 20 = 1230 down, which fits the 1060 by 1300 content area; check this again
        // when changing cell size, spacing or batch size.
        grid->constraintCount = 6;
        panel.Content = content;
        panel.itemSoldierTavern = ItemSoldierTavern::Build("itemSoldierTavern", r);
        panel.itemSoldierTavern->gameObject()->SetActive(false);
        engine::RectTransform* other = Node("otherUi", r, {0.f, -650.f}, {900, 200});
        panel.otherUi = other->gameObject();
        // The result buttons are children of otherUi, so hiding that one object hides all of them
        // together with the price.
        const draw::ResultButtons buttons = draw::BuildResultButtons(other, {}, "tenDrawPrice");
        panel.BtnConfirm = buttons.confirm;
        panel.BtnLeft = buttons.left;
        panel.BtnRight = buttons.right;
        panel.tenDrawPrice = buttons.price;
        panel.SkillBtn = layout::AddTextButton("SkillBtn", r, {400.f, 860.f}, "Skip");
      });
}

std::shared_ptr<engine::UIPanelData> UITavernSoldierThirty::CreateDefaultData() const {
  return std::make_shared<UITavernSoldierThirtyData>();
}

void UITavernSoldierThirty::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnLeft.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnRight.Get(), [this] { OnTenClick(); });
  UIHelp::OnBtnClick(SkillBtn.Get(), [this] { OnSkipClick(); });
  // Skipping makes sense only while a reveal is running, so the button starts hidden and is handed
  // to the reveal helper in Deal.
  if (SkillBtn) SkillBtn->gameObject()->SetActive(false);
}

// Closing can interrupt either phase, so both are stopped: the coroutine that may still be
// creating cells and the sequence that may still be popping them.
void UITavernSoldierThirty::OnClose() {
  StopCoroutine(dealing_);
  ShowSeq.Kill();
}

void UITavernSoldierThirty::SetData(const std::vector<CardResult>& cards,
                                    std::function<void()> call, std::int32_t price) {
  // Must come before cardResults is reassigned. Deal loops over that vector and is suspended
  // between cards, so changing it under a live coroutine would invalidate the loop's iterators.
  StopCoroutine(dealing_);
  ShowSeq.Kill();
  tenCallBack = std::move(call);
  cardResults = cards;
  // Cells are never reused for another batch.
  for (const auto& cell : _soldierItems)
    if (cell) engine::Destroy(cell->gameObject());
  _soldierItems.clear();
  soldierDatas.clear();
  dealing_ = StartCoroutine(Deal(price));
}

// Dealing takes kDealWait per card, so 30 cards need 30 * 0.06 = 1.8 seconds before the reveal
// begins. The price is taken by value and so stays valid across the suspensions.
engine::Routine UITavernSoldierThirty::Deal(std::int32_t price) {
  if (ActionPanel) ActionPanel->SetActive(true);
  // Keeps the exits out of reach during the deal, when soldierDatas is still incomplete and the
  // tip would receive fewer records than results.
  if (otherUi) otherUi->SetActive(false);
  for (const CardResult& card : cardResults) {
    // Every card is dealt as a soldier card.
    const SoldierData record = draw::CardRecord(card.soldierId, card.level);
    if (auto* cell = engine::Instantiate(itemSoldierTavern.Get(), Content.Get())) {
      cell->transform()->SetLocalScale({kCellScale, kCellScale, kCellScale});
      // Cells are created hidden; the reveal shows them later, so the wait in this loop spreads
      // out their creation.
      cell->gameObject()->SetActive(false);
      cell->Init(record, false);
      _soldierItems.emplace_back(cell);
    }
    // Added even when no cell could be created, which keeps soldierDatas matched index by index
    // with cardResults.
    soldierDatas.push_back(record);
    co_await engine::WaitForSeconds(kDealWait);
  }

  ShowSeq = draw::PlayCardsReveal(gameObject(), _soldierItems, {kShowAt, kPopStep, kEndDelay},
                                  &ItemSoldierTavern::PlayOtherAction, otherUi, SkillBtn, nullptr,
                                  nullptr);

  if (tenDrawPrice) tenDrawPrice->SetText(std::to_string(price));
  // This draw is paid in cash, so the money balance is compared, and a balance equal to the price
  // is enough. The check is made once, when the reveal starts.
  draw::OfferDrawAgain(BtnConfirm, BtnLeft, BtnRight,
                       GameDataMgr::Instance().ItemListData().GetMoneyNum() >= price);
}

// Does nothing when there is no reveal sequence. Otherwise the sequence is killed before the final
// state is applied, or its remaining pops would play over cards that are already settled.
void UITavernSoldierThirty::OnSkipClick() {
  if (!ShowSeq) return;
  ShowSeq.Kill();
  draw::SkipCardsReveal(_soldierItems, otherUi, SkillBtn);
}

void UITavernSoldierThirty::OnCloseCall() {
  CloseSelf();
  // The tip plays the batch's experience fly-in.
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetDataGold(soldierDatas, cardResults, nullptr, true);
}

// Differs from OnCloseCall only in passing tenCallBack, so the next draw is left to the tip
// instead of being started here.
void UITavernSoldierThirty::OnTenClick() {
  CloseSelf();
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetDataGold(soldierDatas, cardResults, tenCallBack, true);
}

}  // namespace game

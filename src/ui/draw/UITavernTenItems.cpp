/*
 * Plays the result of a multi draw in two stages. SetData stops whatever is still running,
 * recycles the old cells and starts Deal, a coroutine that prepares one hidden cell per card. Deal
 * then hands the cells to a tween sequence, ShowSeq, that turns them over and in the end starts
 * the hero queue; a skip kills that sequence. Closing and drawing again both go through the card
 * obtained tip, which receives the batch's records. soldierDatas and cardResults share one order,
 * and heroResult and tavernHeroDataList are parallel to each other.
 */
#include "ui/draw/UITavernTenItems.h"

#include <map>
#include <string>
#include <utility>

#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/UIHelp.h"
#include "engine/anim/AnimatorController.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/draw/DrawResultParts.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/draw/UITavernHero.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr int kMultiple = 10;  // honour of the batch: ten gem draws

}  // namespace

void UITavernTenItems::Register() {
  using layout::Node;
  engine::UIManager::Register<UITavernTenItems>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITavernTenItems& panel) {
        engine::Transform* r = root.transform();
        layout::AddMark("bg", r, {}, {1080, 1920})->SetColor(layout::kDimColor);
        engine::RectTransform* content = Node("Content", r, {0.f, 200.f}, {1060, 620});
        auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {200.f, 265.f};
        grid->spacing = {10.f, 40.f};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 5;
        panel.Content = content;
        // The two templates sit under the root and not under Content, so the grid does not lay
        // them out; they stay inactive, and Deal copies them into Content when no used cell is
        // left.
        panel.itemSoldierTavern = ItemSoldierTavern::Build("itemSoldierTavern", r);
        panel.itemSoldierTavern->gameObject()->SetActive(false);
        panel.itemHeroTavern = ItemHeroTavern::Build("itemHeroTavern", r);
        panel.itemHeroTavern->gameObject()->SetActive(false);
        engine::RectTransform* pack = Node("AnimatorBuyCard", r, {0.f, 200.f}, {300, 420});
        layout::AddMark("ImgPack", pack, {}, {300, 420});
        panel.AnimatorBuyCard = pack->gameObject()->AddComponent<engine::Animator>();
        panel.AnimatorBuyCard->SetController(engine::RuntimeAnimatorController::Create(
            "UITavernTenItems_BuyCard", {{"BuyCard", kShowAt, false, {}}}));
        engine::RectTransform* other = Node("otherUi", r, {0.f, -420.f}, {900, 400});
        panel.otherUi = other->gameObject();
        engine::RectTransform* honour = Node("ItemReward", other, {0.f, 110.f}, {300, 60});
        layout::AddMark("ImgHonor", honour, {-60.f, 0.f}, {56, 56});
        panel.ItemNum = layout::AddText("ItemNum", honour, {50.f, 0.f}, {140, 56}, "x0", 32);
        const draw::ResultButtons buttons =
            draw::BuildResultButtons(other, {0.f, -60.f}, "tenDrawPrice");
        panel.BtnConfirm = buttons.confirm;
        panel.BtnLeft = buttons.left;
        panel.BtnRight = buttons.right;
        panel.tenDrawPrice = buttons.price;
        panel.SkillBtn = layout::AddTextButton("SkillBtn", r, {400.f, 860.f}, "Skip");
      });
}

std::shared_ptr<engine::UIPanelData> UITavernTenItems::CreateDefaultData() const {
  return std::make_shared<UITavernTenItemsData>();
}

void UITavernTenItems::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnLeft.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnRight.Get(), [this] { OnTenClick(); });
  UIHelp::OnBtnClick(SkillBtn.Get(), [this] { OnSkipClick(); });
  if (SkillBtn) SkillBtn->gameObject()->SetActive(false);
}

// Either stage may be running at this point: Deal starts the sequence only near its end, so both
// the coroutine and the tween have to be stopped.
void UITavernTenItems::OnClose() {
  StopCoroutine(dealing_);
  ShowSeq.Kill();
}

void UITavernTenItems::SetData(const std::vector<CardResult>& cards, std::function<void()> call,
                               std::int32_t price) {
  // Stop first: Deal walks cardResults across its waits, so replacing that vector under a running
  // deal would leave its loop on invalid iterators.
  StopCoroutine(dealing_);
  ShowSeq.Kill();
  cardResults = cards;
  tenCallBack = std::move(call);
  // The cells of an earlier batch go back to the reuse lists.
  for (const auto& cell : items) {
    if (!cell) continue;
    cell->gameObject()->SetActive(false);
    // Hero cells are kept apart because Deal must not give a soldier cell to a hero card; the cast
    // tells them apart, as items holds both kinds by their base type.
    if (auto* hero = dynamic_cast<ItemHeroTavern*>(cell.Get()))
      _heroItems.emplace_back(hero);
    else
      _soldierItems.push_back(cell);
  }
  items.clear();
  soldierDatas.clear();
  heroResult.clear();
  tavernHeroDataList.clear();
  dealing_ = StartCoroutine(Deal(price));
}

engine::Routine UITavernTenItems::Deal(std::int32_t price) {
  if (AnimatorBuyCard) {
    AnimatorBuyCard->gameObject()->SetActive(true);
    AnimatorBuyCard->Restart();
  }
  // The result buttons are built under otherUi, so hiding it keeps them from being pressed while
  // the cards are still being dealt.
  if (otherUi) otherUi->SetActive(false);
  for (const CardResult& card : cardResults) {
    ItemSoldierTavern* cell = nullptr;
    if (card.isHero) {
      // A kept handle can have lost its cell: such entries are dropped until a live one turns up,
      // and a new cell is made only if the list runs out first.
      while (!cell && !_heroItems.empty()) {
        cell = _heroItems.front().Get();
        _heroItems.erase(_heroItems.begin());
      }
      if (!cell) cell = engine::Instantiate(itemHeroTavern.Get(), Content.Get());
    } else {
      while (!cell && !_soldierItems.empty()) {
        cell = _soldierItems.front().Get();
        _soldierItems.erase(_soldierItems.begin());
      }
      if (!cell) cell = engine::Instantiate(itemSoldierTavern.Get(), Content.Get());
    }
    // A hero card's own level is not used for its record: it goes in as 0, a soldier's as drawn.
    const SoldierData record = draw::CardRecord(card.soldierId, card.isHero ? 0 : card.level);
    if (cell) {
      cell->transform()->SetLocalScale({kCellScale, kCellScale, kCellScale});
      cell->gameObject()->SetActive(false);
      cell->Init(record, true);
      items.emplace_back(cell);
    }
    soldierDatas.push_back(record);
    if (card.isHero) heroResult.push_back(card);
    co_await engine::WaitForSeconds(kDealWait);
  }
  // Needs the complete heroResult, and has to run before the sequence can reach ShowHero, which
  // takes both lists away.
  InitTavernHeroDatas();

  const engine::Handle<UITavernTenItems> self(this);
  ShowSeq = draw::PlayCardsReveal(
      gameObject(), items, {kShowAt, kTurnStep, kEndDelay}, &ItemSoldierTavern::PlayAction, otherUi,
      SkillBtn,
      [self] {
        if (self && self->AnimatorBuyCard) self->AnimatorBuyCard->gameObject()->SetActive(false);
      },
      [self] {
        if (self) self->ShowHero();
      });

  if (tenDrawPrice) tenDrawPrice->SetText(std::to_string(price));
  if (const auto honour = draw::HonourPerDraw(); honour && ItemNum)
    ItemNum->SetText("x" + std::to_string(kMultiple * *honour));
  draw::OfferDrawAgain(BtnConfirm, BtnLeft, BtnRight,
                       GameDataMgr::Instance().ItemListData().GetGemNum() >= price);
}

// Works back from the stored fragment count, which must already include this whole batch. A hero
// drawn twice with 5 fragments now gives 0 + 5 - 2 + 1 = 4 for the first copy and 1 + 5 - 2 + 1 =
// 5 for the second.
void UITavernTenItems::InitTavernHeroDatas() {
  tavernHeroDataList.clear();
  std::map<std::int32_t, std::int32_t> total;
  for (const CardResult& hero : heroResult) ++total[hero.soldierId];
  std::map<std::int32_t, std::int32_t> earlier;
  for (const CardResult& hero : heroResult) {
    const std::int32_t a = earlier[hero.soldierId]++;
    const std::int32_t f = GameDataMgr::Instance().GetHeroData(hero.soldierId).fragmentCount;
    // The hero's fragments right after this copy was added: 0 for a new hero's first copy.
    tavernHeroDataList.push_back(a + f - total[hero.soldierId] + 1);
  }
}

void UITavernTenItems::ShowHero() {
  if (heroResult.empty()) return;
  // Both lists are moved out and left empty, so a second call finds nothing to show.
  UITavernHero::ShowQueue(std::exchange(heroResult, {}), std::exchange(tavernHeroDataList, {}));
}

void UITavernTenItems::OnSkipClick() {
  if (!ShowSeq) return;
  // The hero queue was part of the sequence: no hero reveal after a skip.
  ShowSeq.Kill();
  if (AnimatorBuyCard) AnimatorBuyCard->gameObject()->SetActive(false);
  draw::SkipCardsReveal(items, otherUi, SkillBtn);
}

void UITavernTenItems::OnCloseCall() {
  CloseSelf();
  // The tip plays the batch's honour and experience fly-ins.
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetData(soldierDatas, cardResults, nullptr);
}

// Unlike OnCloseCall, this hands the draw callback to the tip instead of calling it here. The
// vectors are read after CloseSelf, so OnClose must not clear them.
void UITavernTenItems::OnTenClick() {
  CloseSelf();
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetData(soldierDatas, cardResults, tenCallBack);
}

}  // namespace game

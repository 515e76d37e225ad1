/*
 * Lays out the tier chooser and turns page changes into a chosen tier. Pages count from 1 and
 * double as tier ids: OnCardBackChanged clamps the reported page, looks up the row under that
 * number and refreshes the marks, odds and price. OnDrawcard then works from the row stored by the
 * last page change. OnInit has to set cardPoolCount before the page listener can run, because the
 * clamp uses it.
 */
#include "ui/draw/UIDrawCardSection.h"

#include <algorithm>
#include <string>

#include "config/ConfigRecords.h"
#include "data/BagManager.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/draw/DrawCardParts.h"
#include "ui/draw/UIDrawCard.h"
#include "ui/home/LuckyBar.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// Width of the viewport as well as of one page, so one page fills the view.
constexpr float kPageWidth = 360.f;
constexpr int kCashKind = 3;

}  // namespace

void UIDrawCardSection::Register() {
  engine::UIManager::Register<UIDrawCardSection>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIDrawCardSection& p) {
        engine::Transform* r = root.transform();
        layout::AddMark("bg", r, {}, {1080, 1920})->SetColor(layout::kDimColor);
        // The paged list: a spacer, one card back per tier from row 1 on, a spacer.
        engine::RectTransform* view =
            layout::Node("PanelCards", r, {0.f, 300.f}, {kPageWidth, 480.f});
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->vertical = false;
        engine::RectTransform* content = layout::Node("ContentCardback", view);
        content->SetAnchorMin({0.f, 0.f});
        content->SetAnchorMax({0.f, 1.f});
        content->SetPivot({0.f, 0.5f});
        scroll->content = content;
        int pages = 0;
        layout::Node("Head", content, {}, {kPageWidth, 420.f});
        // Positions follow the order of the rows, while the page number is later used as the tier
        // id. The ids therefore have to run from 1 without gaps and in order, or a page would
        // select another tier's row.
        for (const auto& [id, row] : EntityData_SoldierDrawCfgMgr::Instance().Dict()) {
          if (row.ID < 1) continue;
          ItemCardback* back =
              ItemCardback::Build("ItemCardback" + std::to_string(row.ID), content);
          // `pages` is raised before use, which leaves room for the first spacer: the first card
          // back is centred at 360 * 1.5 = 540, the second at 900.
          back->transform()->SetLocalPosition(
              {kPageWidth * (static_cast<float>(++pages) + 0.5f), 0.f, 0.f});
        }
        layout::Node("Tail", content, {kPageWidth * (static_cast<float>(pages) + 1.5f), 0.f},
                     {kPageWidth, 420.f});
        // The two extra pages are the spacers: four tiers give a content width of 360 * 6 = 2160,
        // with the tail centred at 1980.
        content->SetSizeDelta({kPageWidth * static_cast<float>(pages + 2), 0.f});
        p.ContentCardback = content;
        p.PanelCards = view->gameObject()->AddComponent<PageSelectView>();

        engine::RectTransform* odds = layout::Node("Odds", r, {0.f, -40.f}, {900.f, 60.f});
        p.TextNormalPro = layout::AddText("TextNormalPro", odds, {-330.f, 0.f}, {200.f, 60.f});
        p.TextRarePro = layout::AddText("TextRarePro", odds, {-110.f, 0.f}, {200.f, 60.f});
        p.TextEpicPro = layout::AddText("TextEpicPro", odds, {110.f, 0.f}, {200.f, 60.f});
        p.TextLegendaryPro = layout::AddText("TextLegendaryPro", odds, {330.f, 0.f}, {200.f, 60.f});
        engine::RectTransform* lucky = layout::Node("PanelLucky", r, {0.f, -160.f}, {600.f, 60.f});
        p.SliderLucky = layout::AddSlider("SliderLucky", lucky, {}, {560.f, 30.f});
        p.ImgLuckyFull = layout::AddMark("ImgLuckyFull", lucky, {}, {560.f, 30.f});
        p.ImgLuckyFull->SetColor(layout::kFillColor);
        p.TextLuckyProgress = layout::AddText("TextLuckyProgress", lucky, {}, {560.f, 40.f});
        p.BtnOpen =
            layout::AddButton("BtnOpen", r, {0.f, -400.f}, {320.f, 130.f}, layout::kGoColor);
        layout::AddLabel(p.BtnOpen.Get(), "UIDrawCardSection/Open", "Buy", {0.f, 25.f},
                         {300.f, 60.f});
        p.TextMoney = layout::AddText("TextMoney", p.BtnOpen->transform(), {0.f, -30.f},
                                      {300.f, 44.f}, "", 32);
        p.BtnClose = layout::AddButton("BtnClose", r, {420.f, 700.f}, {120.f, 100.f});
        layout::AddLabel(p.BtnClose.Get(), "UIDrawCardSection/Close", "X");
      });
}

std::shared_ptr<engine::UIPanelData> UIDrawCardSection::CreateDefaultData() const {
  return std::make_shared<UIDrawCardSectionData>();
}

// Entry i belongs to page i + 1. A child without an ItemCardback stays in the list as null, so
// that the later entries keep their page; callers must test each entry.
std::vector<ItemCardback*> UIDrawCardSection::CardBacks() const {
  std::vector<ItemCardback*> out;
  if (!ContentCardback) return out;
  for (int i = 1; i < ContentCardback->childCount() - 1; ++i)
    out.push_back(ContentCardback->GetChild(i)->gameObject()->GetComponent<ItemCardback>());
  return out;
}

void UIDrawCardSection::OnInit(engine::UIPanelData*) {
  EventListenerManager::Instance().AddEventListener(ListenerType::OnTopLayerChangeTo, this,
                                                    [this] { CloseSelf(); });
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  UIHelp::OnBtnClick(BtnOpen.Get(), [this] { OnDrawcard(); });
  UIHelp::OnBtnClick(BtnClose.Get(), [this] { CloseSelf(); });

  // Set before the listener is added below: until then it is -1, and clamping to that would find
  // no tier.
  cardPoolCount = draw::TopUnlockedTier();
  const std::vector<ItemCardback*> backs = CardBacks();
  for (std::size_t i = 0; i < backs.size(); ++i) {
    if (!backs[i]) continue;
    const int page = static_cast<int>(i) + 1;
    backs[i]->OnInit(page);
    // A card back's click scrolls to its page, without a sound.
    const engine::Handle<PageSelectView> pages = PanelCards;
    UIHelp::OnBtnClick(
        backs[i]->button.Get(),
        [pages, page] {
          if (pages) pages->PageTo(page, true);
        },
        false);
  }
  if (PanelCards) {
    PanelCards->RebuildPositions();
    PanelCards->AddListener([this](int index) { OnCardBackChanged(index); });
    // The listener is already in place, so this page change can fill the odds and the price. A
    // stored level of 0 or less opens page 1.
    PanelCards->PageTo(
        std::max<int>(1, GameDataMgr::Instance().PlayerData().LastDrawSoldierLevel()), false);
  }

  // The bar follows the top unlocked tier, so it is filled once here and paging leaves it alone. A
  // missing row gives a maximum of 0.
  _maxSoldierDrawCfg = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(cardPoolCount);
  FillLuckyBar(SliderLucky.Get(), ImgLuckyFull.Get(), TextLuckyProgress.Get(),
               GameDataMgr::Instance().PlayerData().LuckyPoint(),
               _maxSoldierDrawCfg ? _maxSoldierDrawCfg->MaxLuckyPoint : 0);
}

// Stops board dragging while the chooser is up; OnClose is the counterpart that allows it again.
void UIDrawCardSection::OnShow() { draw::SetBoardDrag(false); }

void UIDrawCardSection::OnClose() { draw::SetBoardDrag(true); }

void UIDrawCardSection::OnCardBackChanged(std::int32_t index) {
  // A page beyond the unlocked tiers chooses the top unlocked tier.
  index = std::min(std::max(index, 1), cardPoolCount);
  // Holds the clamped page, not the one scrolled to: with three tiers unlocked, page 5 is stored
  // as 3 and the card back of tier 3 gets the mark.
  curPageIndex = index;
  const std::vector<ItemCardback*> backs = CardBacks();
  for (std::size_t i = 0; i < backs.size(); ++i)
    if (backs[i]) backs[i]->SetStatus(static_cast<int>(i) + 1 == index);
  _soldierDrawCfg = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(index);
  // Without a row the texts keep their last values, and the null row makes OnDrawcard refuse.
  if (!_soldierDrawCfg) return;
  const std::vector<std::int32_t>& w = _soldierDrawCfg->Weight;
  // Weights are printed unscaled, so they read as percentages only when they add up to 100. A
  // short list is filled with zeros: {60, 30, 10} shows 60%, 30%, 10% and 0%.
  const auto percent = [&w](std::size_t i) {
    return (i < w.size() ? std::to_string(w[i]) : std::string("0")) + "%";
  };
  if (TextNormalPro) TextNormalPro->SetText(percent(0));
  if (TextRarePro) TextRarePro->SetText(percent(1));
  if (TextEpicPro) TextEpicPro->SetText(percent(2));
  if (TextLegendaryPro) TextLegendaryPro->SetText(percent(3));
  if (TextMoney) {
    const std::int32_t price = _soldierDrawCfg->Price;
    TextMoney->SetText(std::to_string(price));
    // Cash equal to the price counts as enough, as it does in OnDrawcard.
    TextMoney->SetColor(GameDataMgr::Instance().ItemListData().GetMoneyNum() < price
                            ? draw::kShortColor
                            : engine::Color::white());
  }
}

void UIDrawCardSection::OnDrawcard() {
  // Before the first page change the chosen row is still null, so a tap does nothing.
  if (cardPoolCount < curPageIndex || !_soldierDrawCfg || !_maxSoldierDrawCfg) return;
  const std::int64_t price = BagManager::Instance().CostMoney(_soldierDrawCfg);
  const std::int64_t cash = GameDataMgr::Instance().ItemListData().GetMoneyNum();
  if (cash < price) {
    const engine::Handle<UIDrawCardSection> self(this);
    // Asks only for the shortfall: a price of 500 with 320 in cash requests 180. The handle is
    // tested because the panel may be gone when the answer comes.
    draw::AskMissing(price - cash, kCashKind, [self] {
      if (self) self->CloseSelf();
    });
    return;
  }
  auto data = std::make_shared<UIDrawCardData>();
  data->soldierDrawCfg = _soldierDrawCfg;
  data->maxSoldierDrawCfg = _maxSoldierDrawCfg;
  // Copied, like the two rows, before CloseSelf, so that nothing after it reads this panel's
  // members.
  const std::int32_t tier = curPageIndex;
  // The chooser closes first, so that the board stays locked while the draw is shown; the
  // draw and the chosen tier are written once.
  GameDataMgr::SaveScope action;
  CloseSelf();
  // The draw screen makes the purchase itself when it is initialised, so no cash is taken here.
  engine::UIManager::Open<UIDrawCard>(engine::UILayer::Common, std::move(data));
  // OnInit reads this value to open the chooser on the same tier next time.
  GameDataMgr::Instance().PlayerData().SetLastDrawSoldierLevel(static_cast<std::int16_t>(tier));
}

}  // namespace game

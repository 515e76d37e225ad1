/*
 * Buys one soldier card as soon as the screen opens, plays its reveal and then sends it to the
 * board. OnInit wires the controls and calls OnDrawCard, which makes the purchase and passes the
 * result to updateView, where the timed sequence drawCardSe starts. A tap may shorten that
 * sequence, and the buttons in ContentUI appear at its end. Each button that ends the visit goes
 * through Leave, which flies a ball to the card's grid, closes the screen and lets the board place
 * the card. Buying another card spends nothing here, since the next screen makes that purchase
 * when it opens.
 */
#include "ui/draw/UIDrawCard.h"

#include <string>

#include "battle/field/GuideSteps.h"
#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "data/BagManager.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/panels/UIManager.h"
#include "engine/res/ResLoader.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/LogTap.h"
#include "ui/draw/DrawCardParts.h"
#include "ui/draw/UIDrawCardLucky.h"
#include "ui/home/LuckyBar.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr int kCashKind = 3;
constexpr float kBuyCardClip = 1.5f;
constexpr float kTurnClip = 0.56f;
// The same spot as AnimatorItemCard, so replacing the pack with the card in TurnCard causes no
// visible jump.
constexpr engine::Vector3 kPackEnd{0.f, 43.f, 0.f};

std::int64_t Cash() { return GameDataMgr::Instance().ItemListData().GetMoneyNum(); }

}  // namespace

void UIDrawCard::Register() {
  using layout::AddMark;
  using layout::Node;
  engine::UIManager::Register<UIDrawCard>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIDrawCard& p) {
        engine::Transform* r = root.transform();
        engine::Image* anim = AddMark("AnimBG", r, {}, {1080, 1920});
        anim->SetColor(layout::kDimColor);
        p.AnimBG = anim->gameObject();
        engine::Image* bg = AddMark("bgImg", r, {}, {1080, 1920});
        bg->SetColor(layout::kStripColor);
        p.bgImg = bg->gameObject();

        engine::RectTransform* pack = Node("AnimatorBuyCard", r, {}, {300, 420});
        p.ImgCardBackMove = AddMark("ImgCardBackMove", pack, {}, {300, 420});
        p.AnimatorBuyCard = pack->gameObject()->AddComponent<engine::Animator>();
        p.AnimatorBuyCard->SetController(engine::RuntimeAnimatorController::Create(
            "UIDrawCard_BuyCard", {{"BuyCard", kBuyCardClip, false, {}}}));
        engine::RectTransform* fx = Node("Effect_BuyCard_FX", r, {0.f, 43.f}, {300, 300});
        p.Effect_BuyCard_FX = fx->gameObject()->AddComponent<engine::ParticleSystem>();

        engine::RectTransform* card = Node("AnimatorItemCard", r, {0.f, 43.f}, {400, 520});
        p.AnimatorItemCard = card->gameObject()->AddComponent<engine::Animator>();
        // "Small" is the trigger that Leave sets to shrink the card before the ball flies.
        p.AnimatorItemCard->SetController(
            layout::TriggeredController("UIDrawCard_ItemCard", "Turn", false, "Small", kTurnClip));
        p.ImgCardBack = AddMark("ImgCardBack", card, {}, {300, 420});
        p.ItemSoldier = ItemSoldier::Build("ItemSoldier", card);
        // At the card, on the screen's own coordinates (the flight's end point is on them).
        engine::Image* ball = AddMark("FlyBall", r, {0.f, 43.f}, {80, 80});
        ball->SetColor(layout::kFillColor);
        p.FlyBall = ball->gameObject();

        engine::RectTransform* bonus = Node("PanelLuckyBonus", r, {0.f, 420.f}, {400, 120});
        p.PanelLuckyBonus = bonus->gameObject();
        p.EffectLuckyBonus = Node("EffectLuckyBonus", bonus, {}, {400, 120})->gameObject();
        p.TextLuckyValue = layout::AddText("TextLuckyValue", bonus, {}, {400, 100}, "", 64);

        engine::RectTransform* content = Node("ContentUI", r, {0.f, -520.f}, {1000, 500});
        p.ContentUI = content->gameObject();
        engine::RectTransform* lucky = Node("PanelLuckyPoint", content, {0.f, 170.f}, {600, 60});
        p.PanelLuckyPoint = lucky->gameObject();
        p.SliderLucky = layout::AddSlider("SliderLucky", lucky, {}, {560.f, 30.f});
        p.ImgLuckyFull = AddMark("ImgLuckyFull", lucky, {}, {560.f, 30.f});
        p.ImgLuckyFull->SetColor(layout::kFillColor);
        p.TextLuckyProgress = layout::AddText("TextLuckyProgress", lucky, {}, {560.f, 40.f});
        p.BtnConfirm = layout::AddButton("BtnConfirm", content, {-200.f, 0.f}, {300.f, 110.f});
        layout::AddLabel(p.BtnConfirm.Get(), "UIDrawCard/Confirm", "OK");
        p.BtnOpen =
            layout::AddButton("BtnOpen", content, {200.f, 0.f}, {300.f, 110.f}, layout::kGoColor);
        layout::AddLabel(p.BtnOpen.Get(), "UIDrawCard/Open", "Buy", {0.f, 20.f}, {280.f, 60.f});
        p.TextMoney = layout::AddText("TextMoney", p.BtnOpen->transform(), {0.f, -30.f},
                                      {280.f, 44.f}, "", 32);
        // Shares its position with BtnOpen; ShowLuckyBar shows one of the two at a time.
        p.BtnLuckyTime = layout::AddButton("BtnLuckyTime", content, {200.f, 0.f}, {300.f, 110.f},
                                           layout::kFillColor);
        layout::AddLabel(p.BtnLuckyTime.Get(), "UIDrawCard/LuckyTime", "Lucky time");

        // Over the whole screen, so that a tap anywhere skips the reveal.
        p.BtnSkip = layout::AddButton("BtnSkip", r, {}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.f});
        // Created last, the button would lie over everything and take the presses meant for
        // ContentUI. Index 2 puts it right above the two backgrounds and below the card and the
        // buttons.
        p.BtnSkip->transform()->SetSiblingIndex(2);
      });
}

UIDrawCard::UIDrawCard() : mResLoader(engine::ResLoader::Allocate()) {}

// Card back sprites are loaded through this screen's own loader, so they are released together
// with the screen.
UIDrawCard::~UIDrawCard() {
  if (mResLoader) mResLoader->ReleaseAllRes();
}

std::shared_ptr<engine::UIPanelData> UIDrawCard::CreateDefaultData() const {
  return std::make_shared<UIDrawCardData>();
}

void UIDrawCard::OnInit(engine::UIPanelData* data) {
  // Data of another type leaves the tier rows as they were; OnDrawCard then closes the screen if
  // either is null.
  if (auto* d = dynamic_cast<UIDrawCardData*>(data)) {
    _soldierDrawCfg = d->soldierDrawCfg;
    _maxSoldierDrawCfg = d->maxSoldierDrawCfg;
  }
  if (FlyBall) {
    // The flight in PlayJump starts from this point. It is a world position and is read before the
    // ball is hidden.
    orgPos = FlyBall->transform()->position();
    FlyBall->SetActive(false);
  }
  if (PanelLuckyBonus) PanelLuckyBonus->SetActive(false);
  auto& bus = EventListenerManager::Instance();
  bus.AddEventListener(ListenerType::OnTopLayerChangeTo, this, [this] { CloseSelf(); });
  bus.AddEventListener(ListenerType::OnRefreshMoneyText, this, [this] { OnRefreshMoneyText(); });
  // The listeners capture a bare this, so they have to leave the bus when the screen closes, or a
  // later event would call into a destroyed screen.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  UIHelp::OnBtnClick(BtnSkip.Get(), [this] { OnSkip(); });
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { OnConfirm(); });
  UIHelp::OnBtnClick(BtnOpen.Get(), [this] { OnBuyNext(); });
  UIHelp::OnBtnClick(BtnLuckyTime.Get(), [this] { OnLuckyTime(); });
  // Comes last because it can close the screen at once or start the reveal; the cleanup and the
  // button handlers must already be in place.
  OnDrawCard();
}

void UIDrawCard::OnShow() {
  if (AnimBG) AnimBG->SetActive(true);
  // The board must not be dragged under this screen; OnClose turns dragging back on.
  draw::SetBoardDrag(false);
}

void UIDrawCard::OnClose() {
  // Stops reveal callbacks that are still pending, for example when a layer change closes the
  // screen halfway.
  drawCardSe.Kill();
  draw::SetBoardDrag(true);
  // The experience was already booked by the purchase; only its effect waits for the close.
  UIHelp::ShowPlayerExpEffect(addPlayerExp);
}

void UIDrawCard::OnDrawCard() {
  if (!_soldierDrawCfg || !_maxSoldierDrawCfg) {
    WriteLog(LogKind::Error, "[UIDrawCard] opened without its tier rows");
    CloseSelf();
    return;
  }
  // Check, price, count, spend, draw, experience, grid, quest, lucky points and analytics, in
  // one write; refused with the short-cash toast and nothing spent.
  const std::optional<CardPurchase> bought = BagManager::Instance().BuyCard(*_soldierDrawCfg);
  if (!bought) {
    CloseSelf();
    return;
  }
  // The spend came before the count was raised: the prices shown follow the raised count.
  EventListenerManager::Instance().Trigger(ListenerType::OnRefreshMoneyText);
  addPlayerExp = bought->playerExp;
  // Both the ball's flight and the star created on the board aim at this grid.
  tmpGrid = bought->grid;
  if (_soldierDrawCfg->MaxLuckyPoint != 0) addLuckyPoint(bought->luckyMultiplier);
  // Has to run before the tier switch: the card level, the back picture and the lucky bar belong
  // to the tier the card was drawn from.
  updateView(bought->soldierId);
  // Tier switch: from here on this screen and the next one draw from the tier handed over.
  if (bought->nextCfg) _soldierDrawCfg = bought->nextCfg;
}

// Adds no points, since BuyCard has done that; it only shows the multiplier for kBonusTime. With m
// at 1 the panel appears without text, with m at 3 it reads "x3".
void UIDrawCard::addLuckyPoint(std::int32_t m) {
  if (TextLuckyValue) TextLuckyValue->SetText(m < 2 ? "" : "x" + std::to_string(m));
  if (PanelLuckyBonus) PanelLuckyBonus->SetActive(true);
  if (EffectLuckyBonus) EffectLuckyBonus->SetActive(true);
  const engine::Handle<UIDrawCard> self(this);
  layout::RunAfter(gameObject(), kBonusTime, [self] {
    if (!self) return;
    if (self->PanelLuckyBonus) self->PanelLuckyBonus->SetActive(false);
    if (self->EffectLuckyBonus) self->EffectLuckyBonus->SetActive(false);
  });
}

void UIDrawCard::ShowLuckyBar(const EntityData_SoldierDrawCfg& tier) {
  const bool lucky = tier.MaxLuckyPoint != 0;
  bool full = false;
  if (lucky) {
    // The tier decides whether there is a bar, but the top tier sets its length, so the goal stays
    // the same while the player moves up through the tiers.
    const std::int32_t max = _maxSoldierDrawCfg ? _maxSoldierDrawCfg->MaxLuckyPoint : 0;
    full = FillLuckyBar(SliderLucky.Get(), ImgLuckyFull.Get(), TextLuckyProgress.Get(),
                        GameDataMgr::Instance().PlayerData().LuckyPoint(), max);
  }
  // On a tier without lucky points full stays false, so the buy button remains.
  if (BtnOpen) BtnOpen->gameObject()->SetActive(!full);
  if (BtnLuckyTime) BtnLuckyTime->gameObject()->SetActive(full);
  if (PanelLuckyPoint) PanelLuckyPoint->SetActive(lucky);
}

void UIDrawCard::updateView(std::int32_t soldierId) {
  const EntityData_SoldierDrawCfg& tier = *_soldierDrawCfg;
  OnRefreshMoneyText();
  if (ItemSoldier)
    ItemSoldier->OnInit({soldierId, SoldierType::Soldier, tier.SoldierLevel, 0, 0, false}, true);
  ShowLuckyBar(tier);
  // Locked until the pack has landed; the sequence unlocks it at kMoveTime.
  if (BtnSkip) BtnSkip->SetInteractable(false);
  // Tier 2 loads "ImgCardBack2". The flying pack and the card get the same picture, so the change
  // from one to the other goes unnoticed.
  const std::string back = "ImgCardBack" + std::to_string(tier.ID);
  if (ImgCardBackMove) ImgCardBackMove->SetSprite(mResLoader.get(), back);
  if (ImgCardBack) ImgCardBack->SetSprite(mResLoader.get(), back);
  ShowDrawCardAnim();
}

void UIDrawCard::OnRefreshMoneyText() {
  // Also runs from the money event, which can arrive when the screen has no tier.
  if (!TextMoney || !_soldierDrawCfg) return;
  BagManager& bag = BagManager::Instance();
  TextMoney->SetText(std::to_string(bag.CostMoney(_soldierDrawCfg)));
  TextMoney->SetColor(bag.BuyCardCheck(false, _soldierDrawCfg) ? engine::Color::white()
                                                               : draw::kShortColor);
}

// Swaps the flying pack for the card, still face down, and starts its turn. The normal sequence
// and OnSkip both use it, so the two paths look alike from here on.
void UIDrawCard::TurnCard() {
  if (AnimatorBuyCard) AnimatorBuyCard->gameObject()->SetActive(false);
  if (AnimatorItemCard) {
    AnimatorItemCard->gameObject()->SetActive(true);
    AnimatorItemCard->Restart();
  }
  if (ImgCardBack) ImgCardBack->gameObject()->SetActive(true);
}

void UIDrawCard::ShowCard() {
  if (ImgCardBack) ImgCardBack->gameObject()->SetActive(false);
  if (ItemSoldier) ItemSoldier->gameObject()->SetActive(true);
}

void UIDrawCard::ShowContent() {
  if (ContentUI) ContentUI->SetActive(true);
  engine::AudioManager::PlaySound("getCard");
}

void UIDrawCard::ShowDrawCardAnim() {
  // A sequence left over from an earlier reveal would otherwise fire its callbacks into this one.
  drawCardSe.Kill();
  if (ItemSoldier) ItemSoldier->gameObject()->SetActive(false);
  if (ContentUI) ContentUI->SetActive(false);
  if (ImgCardBack) ImgCardBack->gameObject()->SetActive(false);
  if (AnimatorItemCard) AnimatorItemCard->gameObject()->SetActive(false);
  if (Effect_BuyCard_FX) {
    // Removes particles of an earlier run, so the effect begins empty.
    Effect_BuyCard_FX->Clear();
    Effect_BuyCard_FX->Play();
  }
  engine::Handle<engine::Transform> pack;
  if (AnimatorBuyCard) {
    const engine::Rect own = static_cast<engine::RectTransform*>(transform())->rect();
    pack = AnimatorBuyCard->transform();
    AnimatorBuyCard->gameObject()->SetActive(true);
    // The start follows the screen size: at 1080 by 1920 it is (940, -1760), to the lower right of
    // the end point. It is set on each run because the move leaves the pack at kPackEnd.
    pack->SetLocalPosition({own.width - 140.f, 160.f - own.height, 0.f});
    AnimatorBuyCard->Restart();
  }
  const engine::Handle<UIDrawCard> self(this);
  drawCardSe = engine::DOTween::Sequence();
  drawCardSe.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  if (pack) drawCardSe.Insert(0.f, engine::DOLocalMove(pack, kPackEnd, kMoveTime));
  // Taps count only between kMoveTime and kTurnAt. Before that the pack is still flying, and
  // afterwards the turn is under way and a skip would restart it.
  drawCardSe.InsertCallback(kMoveTime, [self] {
    if (self && self->BtnSkip) self->BtnSkip->SetInteractable(true);
  });
  drawCardSe.InsertCallback(kTurnAt, [self] {
    if (!self) return;
    self->TurnCard();
    if (self->BtnSkip) self->BtnSkip->SetInteractable(false);
  });
  // kCardShownAt has to be later than kTurnAt: TurnCard shows the back that ShowCard hides, so in
  // the reverse order the back would stay over the face.
  drawCardSe.InsertCallback(kCardShownAt, [self] {
    if (self) self->ShowCard();
  });
  drawCardSe.InsertCallback(kContentAt, [self] {
    if (self) self->ShowContent();
  });
}

void UIDrawCard::OnSkip() {
  if (BtnSkip) BtnSkip->SetInteractable(false);
  if (!drawCardSe) return;
  // The paused sequence fires none of its remaining callbacks. Left running, it would turn the
  // card again and play the sound of ShowContent a second time.
  drawCardSe.Pause();
  TurnCard();
  const engine::Handle<UIDrawCard> self(this);
  drawCardSe = engine::DOTween::Sequence();
  drawCardSe.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  // The times count from the tap, as this is a new sequence that holds only the steps after the
  // turn.
  drawCardSe.InsertCallback(kSkipCardShownAt, [self] {
    if (self) self->ShowCard();
  });
  drawCardSe.InsertCallback(kSkipContentAt, [self] {
    if (self) self->ShowContent();
  });
}

// The common way out for the three buttons: shrink the card, fly the ball, close, tell the board,
// then run `then`. The leaving flag is never cleared here, so a second press during the animation
// has no effect.
void UIDrawCard::Leave(bool next, std::function<void()> then) {
  if (leaving) return;
  leaving = true;
  for (engine::Button* b : {BtnConfirm.Get(), BtnOpen.Get(), BtnLuckyTime.Get()})
    if (b) b->SetInteractable(false);
  if (FlyBall) FlyBall->SetActive(true);
  if (AnimatorItemCard) AnimatorItemCard->SetTrigger("Small");
  const engine::Handle<UIDrawCard> self(this);
  auto land = [self, next, then = std::move(then)] {
    if (!self) return;
    // Copied to locals before CloseSelf, because the screen may be gone afterwards; nothing below
    // touches self.
    GridData* grid = self->tmpGrid;
    const EntityData_SoldierDrawCfg* tier = self->_soldierDrawCfg;
    const EntityData_SoldierDrawCfg* top = self->_maxSoldierDrawCfg;
    self->CloseSelf();
    // The card's truck shows it; with `next` the board opens the screen of the next card.
    if (TeamController* board = TeamController::Peek()) board->CreateStar(grid, next, tier, top);
    // Runs after the close and even without a board, so it may open another screen but must not
    // use this one.
    if (then) then();
  };
  // Gives the "Small" animation kSmallTime to play before the ball takes off.
  layout::RunAfter(gameObject(), kSmallTime, [self, land = std::move(land)]() mutable {
    if (self) self->PlayJump(true, std::move(land));
  });
}

void UIDrawCard::PlayJump(bool, std::function<void()> complete) {
  const engine::Rect own = static_cast<engine::RectTransform*>(transform())->rect();
  draw::FlyToGrid(transform(), FlyBall, orgPos, tmpGrid, {-400.f, 230.f - own.height / 2.f, 0.f});
  // The end is timed by junpTime and not reported by the flight, so the two durations have to
  // match.
  layout::RunAfter(gameObject(), junpTime, [complete = std::move(complete)] {
    if (complete) complete();
  });
}

void UIDrawCard::OnConfirm() {
  if (leaving) return;
  // Both backgrounds go, so the board is visible while the ball flies to it.
  if (AnimBG) AnimBG->SetActive(false);
  if (bgImg) bgImg->SetActive(false);
  Leave(false, ShowComposeGuide);
}

void UIDrawCard::OnBuyNext() {
  if (leaving || !_soldierDrawCfg) return;
  const std::int64_t price = BagManager::Instance().CostMoney(_soldierDrawCfg);
  if (Cash() < price) {
    const engine::Handle<UIDrawCard> self(this);
    // With a price of 500 and 320 in cash it asks for 180. leaving is still false here, so the
    // buttons keep working if the screen stays open.
    draw::AskMissing(price - Cash(), kCashKind, [self] {
      if (self) self->CloseSelf();
    });
    return;
  }
  // bgImg is left as it is, unlike in OnConfirm, since another card screen follows.
  if (AnimBG) AnimBG->SetActive(false);
  Leave(true, {});
}

void UIDrawCard::OnLuckyTime() {
  if (leaving) return;
  if (AnimBG) AnimBG->SetActive(false);
  if (bgImg) bgImg->SetActive(true);
  // Taken now because the callback runs after this screen has closed and cannot read its members.
  const EntityData_SoldierDrawCfg* top = _maxSoldierDrawCfg;
  Leave(false, [top] {
    ShowComposeGuide();
    auto data = std::make_shared<UIDrawCardLuckyData>();
    data->soldierDrawCfg = top;
    engine::UIManager::Open<UIDrawCardLucky>(engine::UILayer::Common, std::move(data));
  });
}

void UIDrawCard::ShowComposeGuide() {
  // The zero delay moves the guide to a later tween update, after the current close has finished;
  // in OnLuckyTime the lucky screen is therefore opened first.
  engine::DOTween::DelayedCall(0.f, [] { GuideSteps::ShowComposeGuideOverArrange(); });
}

}  // namespace game

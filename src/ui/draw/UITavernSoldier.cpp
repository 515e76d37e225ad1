/*
 * Presents one drawn card. SetData works out the card's quality and display record, then
 * ShowDrawCardAnim builds a timed sequence that moves the pack in, swaps the card back for the
 * face and lights a quality frame. EndReveal finishes that sequence by showing the reward area
 * and, for a hero, opening the hero panel. The display record and the raw result stay in members,
 * so that both exits, OnCloseCall and OnOneClick, can pass them to the card obtained tip.
 */
#include "ui/draw/UITavernSoldier.h"

#include <string>

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/UIHelp.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioManager.h"
#include "engine/panels/UIManager.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/draw/DrawResultParts.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/draw/UITavernHero.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr engine::Vector3 kPackStart{0.f, -650.f, 0.f};
constexpr engine::Vector3 kPackEnd{0.f, 400.f, 0.f};
// Matches kBackHiddenAt, so the back is switched off just as the clip ends; change the two
// together.
constexpr float kBuyCardClip = 1.67f;  // the card-buy animation, until the back is gone

}  // namespace

void UITavernSoldier::Register() {
  using layout::AddImage;
  using layout::Node;
  engine::UIManager::Register<UITavernSoldier>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITavernSoldier& panel) {
        engine::Transform* r = root.transform();
        layout::AddMark("bg", r, {}, {1080, 1920})->SetColor(layout::kDimColor);
        engine::RectTransform* pack =
            Node("AnimatorBuyCard", r, {kPackStart.x, kPackStart.y}, {300, 420});
        AddImage("ImgPack", pack, {}, {300, 420})->raycastTarget = false;
        panel.AnimatorBuyCard = pack->gameObject()->AddComponent<engine::Animator>();
        panel.AnimatorBuyCard->SetController(engine::RuntimeAnimatorController::Create(
            "UITavernSoldier_BuyCard", {{"BuyCard", kBuyCardClip, false, {}}}));
        engine::RectTransform* card = Node("Card", r, {0.f, 200.f}, {400, 520});
        panel.ImgCardBack = layout::AddMark("ImgCardBack", card, {}, {360, 480})->gameObject();
        for (int q = 2; q <= 4; ++q) {
          engine::GameObject* frame =
              Node("Frame_" + std::to_string(q), card, {}, {400, 520})->gameObject();
          frame->SetActive(false);
          panel.frameList.emplace_back(frame);
        }
        panel.ItemSoldier = ItemSoldier::Build("ItemSoldier", card);
        engine::RectTransform* content = Node("SoldierContent", r, {0.f, -420.f}, {900, 400});
        panel.SoldierContent = content->gameObject();
        engine::RectTransform* honour = Node("ItemReward", content, {0.f, 110.f}, {300, 60});
        AddImage("ImgHonor", honour, {-60.f, 0.f}, {56, 56})->raycastTarget = false;
        panel.ItemNum = layout::AddText("ItemNum", honour, {50.f, 0.f}, {140, 56}, "x0", 32);
        // The buttons work from the start, also while the card is revealed.
        const draw::ResultButtons buttons = draw::BuildResultButtons(r, {0.f, -480.f}, "drawPrice");
        panel.BtnConfirm = buttons.confirm;
        panel.BtnLeft = buttons.left;
        panel.BtnRight = buttons.right;
        panel.drawPrice = buttons.price;
      });
}

std::shared_ptr<engine::UIPanelData> UITavernSoldier::CreateDefaultData() const {
  return std::make_shared<UITavernSoldierData>();
}

void UITavernSoldier::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnLeft.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnRight.Get(), [this] { OnOneClick(); });
}

// Pending reveal steps would otherwise still fire after closing, and EndReveal could play its
// sound or open the hero panel for a screen that is gone.
void UITavernSoldier::OnClose() { showSeq.Kill(); }

// The order inside matters: quality, isHero and mresult must be set before ShowDrawCardAnim,
// because the frame is chosen from quality while the sequence is built and EndReveal reads the
// other two later.
void UITavernSoldier::SetData(const CardResult& result, std::function<void()> call,
                              std::int32_t price, bool ExtraReward, std::int32_t num,
                              std::int32_t playerExp) {
  hasExtraReward = ExtraReward;
  oneCallBack = std::move(call);
  mresult = result;
  // Quality 1 has no frame, so a soldier id without a config row still gets a complete reveal,
  // just without the frame step.
  quality = 1;
  addPlayerExp = playerExp;
  isHero = result.isHero;
  std::int32_t shownLevel = result.level;
  if (isHero) {
    const auto& heroes = EntityData_HeroCfgMgr::Instance();
    const auto* row = heroes.GetDataByID(result.soldierId);
    // The fallback hero lends only its quality; the card record below still carries the id that
    // was drawn.
    if (!row) row = heroes.GetDataByID(ItemSoldierBase::kFallbackHeroId);
    if (row) quality = row->Quality;
    // A hero card is displayed at level 1 whatever level the result holds. mresult keeps the
    // original level for the panels that receive it.
    shownLevel = 1;
  } else if (const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(result.soldierId)) {
    quality = row->Quality;
  }
  cardData = draw::CardRecord(result.soldierId, shownLevel);
  if (ItemSoldier) ItemSoldier->OnInit(cardData, !isHero);
  ShowDrawCardAnim();
  if (drawPrice) drawPrice->SetText(std::to_string(price));
  // The count is appended to the text the label already holds, so this has to follow the cell's
  // OnInit. A count of 2 adds "x2", while 1 or less leaves the name alone.
  if (num >= 2 && ItemSoldier && ItemSoldier->txt_name)
    ItemSoldier->txt_name->SetText(ItemSoldier->txt_name->text() + "x" + std::to_string(num));
  if (ItemNum) {
    if (engine::Transform* row = ItemNum->transform()->parent())
      row->gameObject()->SetActive(hasExtraReward);
    if (const auto honour = draw::HonourPerDraw(); hasExtraReward && honour)
      ItemNum->SetText("x" + std::to_string(*honour));
  }
  // The short forms pass price 0, and any balance from 0 up would satisfy the comparison, so the
  // explicit zero test is what keeps them from offering another draw. With a real price, holding
  // exactly that many gems is enough.
  draw::OfferDrawAgain(BtnConfirm, BtnLeft, BtnRight,
                       price != 0 && GameDataMgr::Instance().ItemListData().GetGemNum() >= price);
}

// This form and the next differ only in the type of the last argument. A bool selects the honour
// row and an int32 selects the copy count; another integer type, such as a 64-bit count, would
// make the call ambiguous.
void UITavernSoldier::SetData(const CardResult& result, std::int32_t playerExp, bool ExtraReward) {
  SetData(result, nullptr, 0, ExtraReward, 1, 0);
  // Has to come after the delegated call, which overwrites addPlayerExp with the 0 passed to it.
  addPlayerExp = playerExp;
}

void UITavernSoldier::SetData(const CardResult& result, std::int32_t playerExp, std::int32_t num) {
  SetData(result, nullptr, 0, false, num, 0);
  addPlayerExp = playerExp;
}

// Puts every part back to its hidden or starting state before building the new sequence, so it can
// run again on a panel that has already shown a card. The old sequence is killed first, or its
// remaining steps would act on the new card.
void UITavernSoldier::ShowDrawCardAnim() {
  showSeq.Kill();
  if (ImgCardBack) ImgCardBack->SetActive(true);
  if (ItemSoldier) ItemSoldier->gameObject()->SetActive(false);
  if (SoldierContent) SoldierContent->SetActive(false);
  for (const auto& frame : frameList)
    if (frame) frame->SetActive(false);
  const engine::Handle<engine::Transform> pack =
      AnimatorBuyCard ? AnimatorBuyCard->transform() : nullptr;
  if (pack) {
    pack->SetLocalPosition(kPackStart);
    AnimatorBuyCard->Restart();
  }
  engine::GameObject* frame = nullptr;
  // Quality 2 maps to entry 0 and quality 4 to entry 2. Quality 1 gives -1 and quality 5 gives 3,
  // both outside the three frames, so frame stays null. The test is done on signed values because
  // -1 cast to size_t would become a huge index.
  if (quality - 2 >= 0 && quality - 2 < static_cast<std::int32_t>(frameList.size()))
    frame = frameList[static_cast<std::size_t>(quality - 2)].Get();
  // The callbacks run up to 2.6 seconds later, so they capture handles and test them when they
  // fire instead of holding raw pointers.
  const engine::Handle<UITavernSoldier> self(this);
  showSeq = engine::DOTween::Sequence();
  showSeq.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  if (pack) showSeq.Insert(0.f, engine::DOLocalMove(pack, kPackEnd, kMoveTime));
  showSeq.InsertCallback(kBackHiddenAt, [self] {
    if (self && self->ImgCardBack) self->ImgCardBack->SetActive(false);
  });
  showSeq.InsertCallback(kCardShownAt, [self] {
    if (self && self->ItemSoldier) self->ItemSoldier->gameObject()->SetActive(true);
  });
  if (frame) {
    const engine::Handle<engine::GameObject> lit(frame);
    showSeq.InsertCallback(kFrameAt, [lit] {
      if (lit) lit->SetActive(true);
    });
  }
  // With a frame, the reveal ends at 2.6 seconds, leaving the frame 0.6 seconds on its own.
  // Without one, there is nothing to wait for and it ends at 2.0.
  showSeq.InsertCallback(frame ? kEndWithFrameAt : kFrameAt, [self] {
    if (self) self->EndReveal();
  });
}

void UITavernSoldier::EndReveal() {
  if (SoldierContent) SoldierContent->SetActive(true);
  engine::AudioManager::PlaySound("getCard");
  if (!isHero) return;
  if (auto* hero = engine::UIManager::Open<UITavernHero>(engine::UILayer::PopUp))
    hero->SetData(mresult);
}

// Used by both confirm and left. The tip gets a null callback, which is the difference from
// drawing again.
void UITavernSoldier::OnCloseCall() {
  // The honour amount is looked up again here rather than kept from SetData, and no event is
  // raised when the lookup yields nothing.
  if (const auto honour = draw::HonourPerDraw(); hasExtraReward && honour)
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerExpChangeEff,
                                             EventArgs::Of(static_cast<std::int64_t>(*honour)));
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetData(cardData, mresult, nullptr);
  if (addPlayerExp >= 1) UIHelp::ShowPlayerExpEffect(addPlayerExp);
  CloseSelf();
}

void UITavernSoldier::OnOneClick() {
  CloseSelf();
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetData(cardData, mresult, oneCallBack);
}

}  // namespace game

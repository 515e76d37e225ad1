/*
 * Shows granted soldiers one by one from a queue held in the panel's data. The head of the queue
 * is the card on screen: OnInit draws it, and OnConfirm removes it and draws the next or starts a
 * short delayed close. Each draw resets the same objects and runs a timed sequence that swaps the
 * pack for the card back, then the soldier, then the count and the confirm button. Append can
 * extend the queue at any point, even during that delay, and closing_ tells the two cases apart.
 */
#include "ui/battle/UISoldierGet.h"

#include <string>

#include "battle/field/GuideSteps.h"
#include "data/UIHelp.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenTargets.h"
#include "ui/battle/UILayout.h"

namespace game {
namespace {

constexpr const char* kSmall = "Small";
constexpr const char* kConfirmText = "UITavern/Confirm";

}  // namespace

UISoldierGet::UISoldierGet() = default;
UISoldierGet::~UISoldierGet() = default;

void UISoldierGet::Register() {
  using layout::AddMark;
  using layout::AddText;
  using layout::Node;
  engine::UIManager::Register<UISoldierGet>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UISoldierGet& panel) {
        engine::Transform* r = root.transform();
        panel.AnimBG = Node("AnimBG", r, {}, {1080, 1920})->gameObject();
        panel.bgImg = AddMark("bgImg", r, {}, {1080, 1920})->gameObject();
        panel.BoxAnimation = Node("BoxAnimation", r, {0.f, 43.f}, {400, 400})->gameObject();
        // Must start inactive: ShowDrawCardAnim takes an active box as the sign that its opening
        // has already played.
        panel.BoxAnimation->SetActive(false);
        panel.AnimatorBuyCard = Node("AnimatorBuyCard", r, {0.f, -300.f}, {300, 420});
        engine::RectTransform* card = Node("AnimatorItemCard", r, {0.f, 43.f}, {300, 420});
        panel.AnimatorItemCard = card->gameObject()->AddComponent<engine::Animator>();
        // The revealed card: shown, and shrinking away on "Small".
        panel.AnimatorItemCard->SetController(
            layout::TriggeredController("UISoldierGet_Card", "Show", false, kSmall, 0.2f));
        panel.ImgCardBack = AddMark("ImgCardBack", card, {}, {300, 420})->gameObject();
        panel.ItemSoldier = game::ItemSoldier::Build("ItemSoldier", card);
        panel.Effect_BuyCard_FX =
            Node("Effect_BuyCard_FX", r)->gameObject()->AddComponent<engine::ParticleSystem>();
        panel.Effect_BuyCard_FX->SetEffect("effect_buycard_01");
        engine::RectTransform* content = Node("ContentUI", r, {0.f, -500.f}, {800, 400});
        panel.ContentUI = content->gameObject()->AddComponent<engine::CanvasGroup>();
        panel.NumText = AddText("NumText", content, {0.f, 120.f}, {200, 60});
        panel.BtnConfirm =
            layout::AddTextButton("BtnConfirm", content, {0.f, -60.f},
                                  engine::LocalizationManager::GetTranslation(kConfirmText));
        // The skip button lies over the whole card area, under the content.
        panel.BtnSkip = layout::AddButton("BtnSkip", r, {0.f, 300.f}, {1080, 1000});
        // Made fully transparent, so the button covers its area without being seen.
        if (auto* image = panel.BtnSkip->gameObject()->GetComponent<engine::Image>())
          image->SetColor({0.f, 0.f, 0.f, 0.f});
        // The button was added last and would lie on top. Taking the content's index moves the
        // content one place up, so the confirm button stays reachable.
        panel.BtnSkip->transform()->SetSiblingIndex(content->GetSiblingIndex());
        for (const char* unused :
             {"PanelLuckyBonus", "TextLuckyValue", "EffectLuckyBonus", "txt_level"})
          Node(unused, r)->gameObject()->SetActive(false);
        panel.FlyBall = Node("FlyBall", r)->gameObject();
        panel.FlyBall->SetActive(false);
      });
}

std::shared_ptr<engine::UIPanelData> UISoldierGet::CreateDefaultData() const {
  return std::make_shared<UISoldierGetData>();
}

void UISoldierGet::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnSkip.Get(), [this] { OnSkip(); });
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { OnConfirm(); });
  const auto* data = GetData<UISoldierGetData>();
  // With an empty queue there is no head to draw, so the panel logs the error and closes.
  if (!data || data->soldier.empty()) {
    engine::Log::Error("[UISoldierGet] opened with no soldier to show");
    CloseSelf();
    return;
  }
  OnDrawCard(data->soldier.front().first);
}

void UISoldierGet::OnShow() {
  if (AnimBG) AnimBG->SetActive(true);
}

void UISoldierGet::OnClose() {
  // Stops the running draw, so its remaining callbacks do not fire on a closed panel.
  drawCardSe.Kill();
  // The experience of the first request and of those appended is passed on once, as one sum.
  if (const auto* data = GetData<UISoldierGetData>())
    UIHelp::ShowPlayerExpEffect(data->addPlayerExp);
}

void UISoldierGet::OnDrawCard(std::int32_t soldierId) {
  updateView(soldierId);
  ShowDrawCardAnim();
}

void UISoldierGet::updateView(std::int32_t soldierId) {
  const auto* data = GetData<UISoldierGetData>();
  // The count comes from the head entry, so the id handed in must be the head's as well; the
  // callers here pass exactly that.
  if (NumText && data && !data->soldier.empty())
    NumText->SetText("x" + std::to_string(data->soldier.front().second));
  // The card cell: the soldier at level 1.
  if (ItemSoldier) ItemSoldier->OnInit({soldierId, SoldierType::Soldier, 1}, true);
  if (BtnSkip) BtnSkip->SetInteractable(false);
}

// Resets the objects left over from the previous card, then schedules the new reveal. Callback
// times count from the start of the sequence: with the box they are 1.6, 1.77 and 2.26 seconds,
// without it 0, 0.17 and 0.66.
void UISoldierGet::ShowDrawCardAnim() {
  const auto* data = GetData<UISoldierGetData>();
  // The previous sequence must go first, or its callbacks would act on the card now being
  // prepared.
  drawCardSe.Kill();
  if (ItemSoldier) ItemSoldier->gameObject()->SetActive(false);
  if (ContentUI) {
    ContentUI->gameObject()->SetActive(false);
    ContentUI->alpha = 0.f;
  }
  if (Effect_BuyCard_FX) Effect_BuyCard_FX->Simulate(0.f);
  if (Effect_BuyCard_FX) Effect_BuyCard_FX->Play();
  engine::Handle<engine::Transform> pack = AnimatorBuyCard;
  if (pack) {
    pack->gameObject()->SetActive(true);
    pack->SetLocalScale(engine::Vector3::zero());
    engine::DOScale(pack, 1.f, 0.5f).SetEase(engine::Ease::OutBack);
  }
  if (AnimatorItemCard) AnimatorItemCard->gameObject()->SetActive(false);
  // The box opens at most once per panel, since nothing here switches it off again. Later cards
  // therefore start at 0 and skip the 1.6 second wait.
  if (data && data->showBoxAnim && BoxAnimation && !BoxAnimation->activeSelf()) {
    startTime = kBoxStartTime;
    BoxAnimation->SetActive(true);
  } else {
    startTime = 0.f;
  }
  engine::Handle<UISoldierGet> self(this);
  drawCardSe = engine::DOTween::Sequence();
  drawCardSe.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  // The move is appended but the callbacks are inserted at fixed times, so they do not wait for
  // its 0.5 seconds. With a start time of 0 the pack is hidden right away.
  if (pack) drawCardSe.Append(engine::DOLocalMove(pack, {0.f, 43.f, 0.f}, 0.5f));
  drawCardSe.InsertCallback(startTime, [self] {
    if (!self) return;
    // The skip button is let go and taken again at once: it never takes a press here.
    if (self->BtnSkip) {
      self->BtnSkip->SetInteractable(true);
      self->BtnSkip->SetInteractable(false);
    }
    if (self->AnimatorBuyCard) self->AnimatorBuyCard->gameObject()->SetActive(false);
    if (self->AnimatorItemCard) {
      self->AnimatorItemCard->gameObject()->SetActive(true);
      self->AnimatorItemCard->Restart();
    }
    if (self->ImgCardBack) self->ImgCardBack->SetActive(true);
  });
  drawCardSe.InsertCallback(startTime + kCardDelay, [self] {
    if (!self) return;
    // The fade starts with the soldier's reveal at 0.17 and lasts 0.5 seconds, so it ends at about
    // 0.67, just after ShowContent switches the content on at 0.66.
    if (self->ContentUI) engine::DOFade(self->ContentUI, 1.f, 0.5f);
    if (self->ImgCardBack) self->ImgCardBack->SetActive(false);
    if (self->ItemSoldier) self->ItemSoldier->gameObject()->SetActive(true);
  });
  drawCardSe.InsertCallback(startTime + kContentDelay, [self] {
    if (self) self->ShowContent();
  });
}

// Last step of both the timed reveal and OnSkip. It leaves the alpha alone: the sequence fades it
// in, while OnSkip sets it to 1 itself.
void UISoldierGet::ShowContent() {
  if (ContentUI) ContentUI->gameObject()->SetActive(true);
  engine::AudioManager::PlaySound("getCard");
}

void UISoldierGet::OnSkip() {
  if (BtnSkip) BtnSkip->SetInteractable(false);
  if (!drawCardSe) return;
  // Held so that the sequence's own callbacks do not repeat the reveal, which the two timers below
  // take over at 0.17 and 0.56 seconds.
  drawCardSe.Pause();
  if (AnimatorBuyCard) AnimatorBuyCard->gameObject()->SetActive(false);
  if (AnimatorItemCard) {
    AnimatorItemCard->gameObject()->SetActive(true);
    AnimatorItemCard->Restart();
  }
  if (ImgCardBack) ImgCardBack->SetActive(true);
  engine::Handle<UISoldierGet> self(this);
  layout::RunAfter(gameObject(), kCardDelay, [self] {
    if (!self) return;
    if (self->ImgCardBack) self->ImgCardBack->SetActive(false);
    if (self->ItemSoldier) self->ItemSoldier->gameObject()->SetActive(true);
  });
  layout::RunAfter(gameObject(), kSkipContentDelay, [self] {
    if (!self) return;
    if (self->ContentUI) self->ContentUI->alpha = 1.f;
    self->ShowContent();
  });
}

void UISoldierGet::Append(const SoldierGetRequest& request) {
  auto* data = GetData<UISoldierGetData>();
  if (!data) return;
  data->soldier.insert(data->soldier.end(), request.soldier.begin(), request.soldier.end());
  data->addPlayerExp += request.addPlayerExp;
  // While a card is still on screen the new entries simply wait behind it for their confirm.
  if (!closing_ || data->soldier.empty()) return;
  // Closing after the last card: the new ones are drawn instead.
  closing_ = false;
  // OnConfirm hid both backgrounds when it began to close, so they are brought back before the
  // draw.
  if (AnimBG) AnimBG->SetActive(true);
  if (bgImg) bgImg->SetActive(true);
  OnDrawCard(data->soldier.front().first);
}

void UISoldierGet::OnConfirm() {
  auto* data = GetData<UISoldierGetData>();
  // A second press while the last card closes finds no entry: nothing to remove.
  if (closing_ || !data || data->soldier.empty()) return;
  // With two entries the first confirm leaves one and draws it; the second empties the queue and
  // goes on to the close below.
  data->soldier.erase(data->soldier.begin());
  if (!data->soldier.empty()) {
    OnDrawCard(data->soldier.front().first);
    return;
  }
  // Set before the wait, so further presses are ignored and Append knows that it has to restart
  // the drawing.
  closing_ = true;
  if (AnimBG) AnimBG->SetActive(false);
  if (bgImg) bgImg->SetActive(false);
  if (AnimatorItemCard) AnimatorItemCard->SetTrigger(kSmall);
  engine::Handle<UISoldierGet> self(this);
  layout::RunAfter(gameObject(), kCloseWait, [self] {
    // Append may have cleared the flag during the 0.2 second wait; the panel then stays open for
    // the new cards.
    if (!self || !self->closing_) return;
    self->CloseSelf();
    GuideSteps::ShowComposeGuideOverArrange();
  });
}

}  // namespace game

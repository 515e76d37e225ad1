/*
 * Deals up to three soldier cards from one starting point into a row, with overlapping, staggered
 * timelines. SetData stores the results, and ShowDrawCardAnim turns them into display records,
 * resets each slot and schedules its move, face and quality frame on one shared sequence. A last
 * callback shows the title and plays the sound. The exits pass the records built during that pass,
 * along with the raw results, to the card obtained tip, so the animation setup is also what
 * prepares their data.
 */
#include "ui/draw/UITavernSoldierThree.h"

#include <algorithm>
#include <string>

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/UIHelp.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioManager.h"
#include "engine/panels/UIManager.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/draw/DrawResultParts.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/home/ItemSoldier.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// The targets are 300 units apart and the slots 280 wide, which leaves a gap of 20 between
// neighbouring cards.
constexpr engine::Vector3 kSlotTargets[] = {
    {-300.f, 271.f, 0.f}, {0.f, 271.f, 0.f}, {300.f, 271.f, 0.f}};
constexpr engine::Vector3 kSlotStart{0.f, -700.f, 0.f};  // where the cards are dealt from
// Equal to kCardShown, so the face appears as the lucky effect's clip ends; keep the two in step.
constexpr float kLuckyClip = 1.33f;

// Looks the cell up by the child name given in Register, so renaming it there would make this
// return null. A null slot also gives null, and the caller then deals the slot without a face.
game::ItemSoldier* SlotCell(engine::Transform* slot) {
  engine::Transform* t = slot ? slot->Find("ItemSoldier") : nullptr;
  return t ? t->gameObject()->GetComponent<game::ItemSoldier>() : nullptr;
}

engine::GameObject* SlotChild(engine::Transform* slot, const char* name) {
  engine::Transform* t = slot ? slot->Find(name) : nullptr;
  return t ? t->gameObject() : nullptr;
}

}  // namespace

void UITavernSoldierThree::Register() {
  using layout::Node;
  engine::UIManager::Register<UITavernSoldierThree>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITavernSoldierThree& panel) {
        engine::Transform* r = root.transform();
        layout::AddMark("bg", r, {}, {1080, 1920})->SetColor(layout::kDimColor);
        const auto lucky = engine::RuntimeAnimatorController::Create(
            "UITavernSoldierThree_Lucky", {{"CardLucky", kLuckyClip, false, {}}});
        for (int k = 0; k < 3; ++k) {
          engine::RectTransform* slot =
              Node("Card" + std::to_string(k), r, {kSlotStart.x, kSlotStart.y}, {280, 380});
          // The child names set here are the lookup keys ShowDrawCardAnim uses later, for the
          // effect as well as the frames.
          engine::RectTransform* effect = Node(kLuckyEffect, slot, {}, {280, 380});
          effect->gameObject()->AddComponent<engine::Animator>()->SetController(lucky);
          for (const char* name : kFrameNames)
            Node(name, slot, {}, {280, 380})->gameObject()->SetActive(false);
          ItemSoldier::Build("ItemSoldier", slot);
          slot->gameObject()->SetActive(false);
          panel.cardList.emplace_back(slot);
        }
        engine::RectTransform* content = Node("SoldierContent", r, {0.f, -250.f}, {900, 200});
        layout::AddLocalizedText("txt_title", content, {}, {900, 80}, "UITavern/CashSupply", "",
                                 40);
        panel.SoldierContent = content->gameObject();
        // The buttons work from the start, also while the cards are dealt.
        const draw::ResultButtons buttons = draw::BuildResultButtons(r, {0.f, -480.f}, "drawPrice");
        panel.BtnConfirm = buttons.confirm;
        panel.BtnLeft = buttons.left;
        panel.BtnRight = buttons.right;
        panel.drawPrice = buttons.price;
      });
}

std::shared_ptr<engine::UIPanelData> UITavernSoldierThree::CreateDefaultData() const {
  return std::make_shared<UITavernSoldierThreeData>();
}

void UITavernSoldierThree::OnInit(engine::UIPanelData*) {
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnLeft.Get(), [this] { OnCloseCall(); });
  UIHelp::OnBtnClick(BtnRight.Get(), [this] { OnOneClick(); });
}

// Stops callbacks that are still due, such as the closing sound, from firing once the panel is
// closed.
void UITavernSoldierThree::OnClose() { showSeq.Kill(); }

void UITavernSoldierThree::SetData(const std::vector<CardResult>& results,
                                   std::function<void()> call, std::int32_t price) {
  oneCallBack = std::move(call);
  mresults = results;
  // Reads mresults, so the results have to be stored first.
  ShowDrawCardAnim();
  if (drawPrice) drawPrice->SetText(std::to_string(price));
  draw::OfferDrawAgain(BtnConfirm, BtnLeft, BtnRight,
                       GameDataMgr::Instance().ItemListData().GetMoneyNum() >= price);
}

// Slot k starts at 0.2 * k seconds. For the third card that is 0.4, so it arrives at 0.9, shows
// its face at 1.73 and its frame at 2.4. Every step is placed at an absolute time, which lets the
// slots overlap instead of waiting for one another.
void UITavernSoldierThree::ShowDrawCardAnim() {
  showSeq.Kill();
  msoldiers.clear();
  if (SoldierContent) SoldierContent->SetActive(false);
  showSeq = engine::DOTween::Sequence();
  showSeq.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  // Guards both vectors: extra results get no slot, and with fewer results than slots the loop
  // stops early.
  const std::size_t dealt = std::min(cardList.size(), mresults.size());
  for (std::size_t k = 0; k < dealt; ++k) {
    const engine::Handle<engine::Transform> slot = cardList[k];
    if (!slot) continue;
    const CardResult& card = mresults[k];
    const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(card.soldierId);
    // An id without a config row counts as quality 1, which matches none of the frames, so the
    // card is dealt without one.
    const std::int32_t quality = row ? row->Quality : 1;
    msoldiers.push_back(draw::CardRecord(card.soldierId, card.level));
    const engine::Handle<game::ItemSoldier> cell = SlotCell(slot);
    if (cell) {
      cell->OnInit(msoldiers.back(), true);
      cell->gameObject()->SetActive(false);
    }
    engine::Handle<engine::GameObject> frame;
    // Every frame is switched off, not just the one needed, because an earlier deal may have left
    // another lit in this slot. Only the match is remembered: quality 3 selects kFrameNames[1].
    for (int q = 2; q <= 4; ++q) {
      engine::GameObject* f = SlotChild(slot, kFrameNames[q - 2]);
      if (!f) continue;
      f->SetActive(false);
      if (q == quality) frame = f;
    }
    slot->gameObject()->SetActive(false);
    slot->SetLocalPosition(kSlotStart);
    const float t = kSlotDelay * static_cast<float>(k);
    showSeq.InsertCallback(t, [slot] {
      if (!slot) return;
      // The slot is activated before its effect is restarted, so the clip begins together with the
      // move.
      slot->gameObject()->SetActive(true);
      if (engine::GameObject* effect = SlotChild(slot, kLuckyEffect))
        if (auto* anim = effect->GetComponent<engine::Animator>()) anim->Restart();
    });
    // The modulo keeps the index inside the three targets however many slots cardList holds; a
    // fourth slot would share the first target.
    showSeq.Insert(t, engine::DOLocalMove(slot, kSlotTargets[k % 3], kMoveTime));
    showSeq.InsertCallback(t + kCardShown, [cell] {
      if (cell) cell->gameObject()->SetActive(true);
    });
    if (frame)
      showSeq.InsertCallback(t + kFrameShown, [frame] {
        if (frame) frame->SetActive(true);
      });
  }
  const engine::Handle<UITavernSoldierThree> self(this);
  // Timed from the number of slots, not of cards dealt: 0.2 * 3 + 2.0 = 2.6 seconds, which is 0.2
  // after the third frame. A shorter deal therefore ends at the same moment.
  showSeq.InsertCallback(kSlotDelay * static_cast<float>(cardList.size()) + kFrameShown, [self] {
    if (!self) return;
    if (self->SoldierContent) self->SoldierContent->SetActive(true);
    engine::AudioManager::PlaySound("getCard");
  });
}

// The null callback means that no further draw follows the tip; OnOneClick passes oneCallBack in
// its place.
void UITavernSoldierThree::OnCloseCall() {
  CloseSelf();
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetDataGold(msoldiers, mresults, nullptr, false);
}

void UITavernSoldierThree::OnOneClick() {
  CloseSelf();
  if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
    tips->SetDataGold(msoldiers, mresults, oneCallBack, false);
}

}  // namespace game

/*
 * Fills a card from one draw group row, deals it face down and sells it for gems. Build creates
 * the controls and OnInit then stores the listener and soldier id that OnBuy reads, so OnInit has
 * to run before a purchase. ShowCardAnim plays the deal, and the gem button stays hidden until
 * ShowButtonGem is called. Callbacks that run later hold a Handle to the card and test it first,
 * so a card destroyed in the meantime is skipped.
 */
#include "ui/draw/ItemLuckyCard.h"

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/UIHelp.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/draw/DrawCardParts.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr int kGemKind = 2;
// Equal to kTurnAt, so the back gives way to the face just as the Turn clip ends; change both
// together.
constexpr float kEffectClip = 1.33f;

}  // namespace

ItemLuckyCard* ItemLuckyCard::Build(const std::string& name, engine::Transform* parent) {
  engine::Button* button =
      layout::AddButton(name, parent, {}, {280.f, 400.f}, {0.f, 0.f, 0.f, 0.f});
  auto* item = button->gameObject()->AddComponent<ItemLuckyCard>();
  item->button = button;
  engine::Transform* t = button->transform();
  item->ItemSoldier = ItemSoldier::Build("ItemSoldier", t, {0.f, 40.f});
  // A child of the soldier cell, because SetBuyButton looks it up there by this name; it also
  // vanishes with the cell while the card is face down.
  item->BtnGem = layout::AddButton("BtnGem", item->ItemSoldier->transform(), {0.f, -190.f},
                                   {220.f, 80.f}, layout::kGoColor);
  item->TextCostGem =
      layout::AddText("TextCostGem", item->BtnGem->transform(), {}, {200.f, 70.f}, "", 34);
  item->ImgCardBack = layout::AddMark("ImgCardBack", t, {0.f, 40.f}, {240.f, 320.f})->gameObject();
  item->EffectCardLucky = item->ImgCardBack->AddComponent<engine::Animator>();
  item->EffectCardLucky->SetController(engine::RuntimeAnimatorController::Create(
      "ItemLuckyCard_Effect", {{"Turn", kEffectClip, false, {}}}));
  return item;
}

void ItemLuckyCard::OnInit(const EntityData_DrawGroupCfg& drawGroupCfg,
                           std::function<void(bool)> listener) {
  _listener = std::move(listener);
  _soldierId = drawGroupCfg.CardID;
  _level = drawGroupCfg.Level;
  if (ItemSoldier) {
    ItemSoldier->OnInit(
        {drawGroupCfg.CardID, SoldierType::Soldier, drawGroupCfg.Level, 0, 0, false}, true);
    SetBuyButton(ItemSoldier->gameObject(), drawGroupCfg);
  }
}

void ItemLuckyCard::SetBuyButton(engine::GameObject* cell,
                                 const EntityData_DrawGroupCfg& drawGroupCfg) {
  engine::Transform* gem = cell ? cell->transform()->Find("BtnGem") : nullptr;
  auto* btn = gem ? gem->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!btn) return;
  // Copied out so that the click handler does not depend on the row staying alive.
  const std::int32_t price = drawGroupCfg.Price;
  const engine::Handle<ItemLuckyCard> self(this);
  UIHelp::OnBtnClick(btn, [self, price] {
    if (self) self->OnBuy(price);
  });
  if (engine::Transform* text = gem->Find("TextCostGem"))
    if (auto* t = text->gameObject()->GetComponent<engine::Text>())
      t->SetText(std::to_string(price));
  btn->gameObject()->SetActive(false);
}

void ItemLuckyCard::OnBuy(std::int32_t price) {
  if (locked) return;
  // The spend and the card it buys are written once.
  GameDataMgr::SaveScope action;
  const engine::Handle<ItemLuckyCard> self(this);
  UIHelp::CostGem(price, "draw_card_lucky_buy", [self, price](bool ok) {
    if (!self) return;
    if (!ok) {
      const std::int64_t gems = GameDataMgr::Instance().ItemListData().GetGemNum();
      // Asks only for the difference: a price of 300 with 120 gems owned asks for 180.
      draw::AskMissing(price - gems, kGemKind, {});
      return;
    }
    LogScreenEvent("luckyTimeSelectGem",
                   {{"gem", std::to_string(price)}, {"soldier", std::to_string(self->_soldierId)}});
    if (self->_listener) self->_listener(false);
  });
}

void ItemLuckyCard::ShowCardAnim(float showTime, engine::Vector3 targetPos) {
  const engine::Handle<ItemLuckyCard> self(this);
  // All changes wait for the delay, so cards given rising showTime values are dealt one after
  // another.
  layout::RunAfter(gameObject(), showTime, [self, targetPos] {
    if (!self) return;
    if (self->ItemSoldier) self->ItemSoldier->gameObject()->SetActive(false);
    if (self->ImgCardBack) self->ImgCardBack->SetActive(true);
    // Moved to the start before activation, otherwise the card could flash at its old place.
    self->transform()->SetLocalPosition(kStart);
    self->gameObject()->SetActive(true);
    if (self->EffectCardLucky) self->EffectCardLucky->Restart();
    self->showSeq = engine::DOTween::Sequence();
    self->showSeq.SetLink(engine::Handle<engine::GameObject>(self->gameObject()));
    self->showSeq.Insert(0.f, engine::DOLocalMove(self->transform(), targetPos, kMoveTime));
    // The move ends at 0.5 s and the turn comes at 1.33 s, so the card rests face down for 0.83 s.
    self->showSeq.InsertCallback(kTurnAt, [self] {
      if (!self) return;
      if (self->ImgCardBack) self->ImgCardBack->SetActive(false);
      if (self->ItemSoldier) self->ItemSoldier->gameObject()->SetActive(true);
    });
  });
}

void ItemLuckyCard::ShowButtonGem() {
  if (BtnGem) BtnGem->gameObject()->SetActive(true);
}

}  // namespace game

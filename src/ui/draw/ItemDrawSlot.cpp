/*
 * Runs one tavern draw slot from the binding of its pool to the result screen. SetData turns the
 * pool rows into weighted group lists, odds-tip data and prices, and must come before a draw,
 * because CheckDrawable refuses a slot whose lists are empty. A press normally opens a price
 * prompt whose confirm action calls Buy, which checks the pool, spends and hands over to
 * DrawBatch; a free or unpriced single draw goes through RunBatch without a spend. DrawBatch
 * collects cards from OpenAChest, or from FreeFirstHero for the free one, then settles experience,
 * honour and quests. The guarantee counters and the free-hero flag live in TavernData, so they are
 * read afresh at every use.
 */
#include "ui/draw/ItemDrawSlot.h"

#include <algorithm>
#include <utility>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/TavernData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/draw/UITavernSoldierThirty.h"
#include "ui/draw/UITavernSoldierThree.h"
#include "ui/draw/UITavernTenBuyTips.h"
#include "ui/draw/UITavernTenItems.h"
#include "ui/home/UIBuyDiamondTips.h"
#include "ui/home/UICommonTips.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr const char* kFreeText = "UiBattlePass/Free";
constexpr const char* kOneBuyTipsText = "UITavern/Purchase1Tips";
constexpr const char* kTavernLayer = "UITavernLayer";
constexpr const char* kPurchaseTitle = "UITavern/Purchase";
constexpr float kTipRebuildDelay = 0.1f;
// Tavern experience of one gem card, against 1 for a cash card: ten gem cards add 100, thirty cash
// cards add 30.
constexpr std::int32_t kGemCardTavernExp = 10;

// What sets one batch apart from another: the number of cards to draw, the reason passed with the
// spend, the quest that counts the draw and the analytics event name.
struct BatchInfo {
  int cards;
  const char* reason;
  QuestType drawQuest;
  const char* event;
};

BatchInfo Info(ItemDrawSlot::Batch batch) {
  switch (batch) {
    case ItemDrawSlot::Batch::GemOne:
      return {1, "OpenABox", QuestType::PubGemsCard, "gemSingleDraw"};
    case ItemDrawSlot::Batch::CashOne:
      return {3, "OpenABox", QuestType::PubCashCard, "cashSingleDraw"};
    case ItemDrawSlot::Batch::GemTen:
      return {10, "OpenTenBox", QuestType::PubGemsCard, "gemTenDraw"};
    case ItemDrawSlot::Batch::CashTen:
      // Every cash card counts for the cash-card quest, as in the three-card draw.
      return {30, "OpenTenBox", QuestType::PubCashCard, "cashThirtyDraw"};
  }
  // A value outside the enum gives zero cards, so the draw loop does not run and DrawBatch returns
  // nothing.
  return {0, "", QuestType::PubGemsCard, ""};
}

// An empty list sums to 0, so a test for a sum of 0 or less covers both "no entries" and "no
// weight".
float WeightSum(const std::vector<UIHelp::RewardWeight>& list) {
  float sum = 0.f;
  for (const auto& e : list) sum += e.weight;
  return sum;
}

// A weighted pick; a draw at the very end of the range takes the last weighted entry. Nothing
// for a list without weight (the pool check refuses such draws before they start).
std::optional<std::int32_t> Pick(const std::vector<UIHelp::RewardWeight>& list) {
  const std::int32_t id = UIHelp::RandomIndex(-1, list);
  // The returned id counts only if it belongs to an entry with weight; an id that matches nothing,
  // or an entry of weight 0, falls through to the scan below.
  for (const auto& e : list)
    if (e.id == id && e.weight > 0.f) return id;
  // Scanning from the back skips weightless entries: with weights 3, 5 and 0 the second entry is
  // returned, not the third.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->weight > 0.f) return it->id;
  return std::nullopt;
}

// The ids here are those of the group's rows, not card ids, so a pick from this list still has to
// be looked up in the draw group table to find its card.
std::vector<UIHelp::RewardWeight> GroupRows(std::int32_t groupId) {
  std::vector<UIHelp::RewardWeight> rows;
  for (const auto* row : GameDataMgr::GetDrawGroupByGroupID(groupId))
    rows.push_back({row->ID, static_cast<float>(row->Weight), 0, 0});
  return rows;
}

// Why a group cannot give a card; nothing when it can.
std::optional<std::string> GroupProblem(std::int32_t groupId) {
  // A zero weight is allowed as long as another row weighs more; a negative one is refused at
  // once, even if the sum would stay positive.
  bool any = false;
  for (const auto* row : GameDataMgr::GetDrawGroupByGroupID(groupId)) {
    if (row->Weight < 0) return "draw group " + std::to_string(groupId) + " has a negative weight";
    any = any || row->Weight > 0;
  }
  if (!any) return "draw group " + std::to_string(groupId) + " has no card with weight";
  return std::nullopt;
}

// A card that several rows or groups of the same rarity share is listed once in the tip, while
// SetData still adds the weight of each pool row.
void AddCards(TipSoldierData& tip, std::int32_t groupId) {
  for (const auto* row : GameDataMgr::GetDrawGroupByGroupID(groupId))
    if (std::find(tip.cardList.begin(), tip.cardList.end(), row->CardID) == tip.cardList.end())
      tip.cardList.push_back(row->CardID);
}

std::string StageText() { return std::to_string(GameDataMgr::Instance().PlayerData().Stage()); }

// The screens a draw opens, on the pop-up layer.
template <class T>
T* OpenPopUp() {
  // Callers must test the result: a panel that does not open is logged and returned as null.
  T* panel = engine::UIManager::Open<T>(engine::UILayer::PopUp);
  if (!panel) engine::Log::Error(std::string("[ItemDrawSlot] ") + T::kName + " is not available");
  return panel;
}

void OpenBuyDiamondTips(std::int64_t lack, int kind, std::function<void()> closeListener) {
  if (auto* tips = OpenPopUp<UIBuyDiamondTips>())
    tips->SetData(lack, kind, std::move(closeListener));
}

void OpenCommonTips(const std::string& text, std::function<void()> confirm) {
  if (auto* tips = OpenPopUp<UICommonTips>())
    tips->SetData(text, engine::LocalizationManager::GetTranslation(kPurchaseTitle),
                  std::move(confirm));
}

// Runs after the cards were granted, so a screen that fails to open costs the player only the
// display.
void OpenResult(ItemDrawSlot::Batch batch, const std::vector<CardResult>& cards,
                std::function<void()> again, std::int32_t price, std::int32_t playerExp) {
  switch (batch) {
    case ItemDrawSlot::Batch::GemOne:
      // Taking the first card needs a non-empty list, which holds because DrawBatch returns
      // nothing when no card was drawn.
      if (auto* screen = OpenPopUp<UITavernSoldier>())
        screen->SetData(cards.front(), std::move(again), price, true, 1, playerExp);
      break;
    case ItemDrawSlot::Batch::CashOne:
      if (auto* screen = OpenPopUp<UITavernSoldierThree>())
        screen->SetData(cards, std::move(again), price);
      break;
    case ItemDrawSlot::Batch::GemTen:
      if (auto* screen = OpenPopUp<UITavernTenItems>())
        screen->SetData(cards, std::move(again), price);
      break;
    case ItemDrawSlot::Batch::CashTen:
      if (auto* screen = OpenPopUp<UITavernSoldierThirty>())
        screen->SetData(cards, std::move(again), price);
      break;
  }
}

// An id without a row in the soldier table gets quality 0, which lies outside the qualities 2 to 4
// that the quests count.
std::int32_t SoldierQuality(std::int32_t id) {
  const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(id);
  return row ? row->Quality : 0;
}

}  // namespace

// ---- layout --------------------------------------------------------------------------------

ItemDrawSlot* ItemDrawSlot::Build(engine::GameObject& go, const std::string& title) {
  auto* slot = go.AddComponent<ItemDrawSlot>();
  engine::Transform* t = go.transform();
  layout::AddImage("Back", t, {}, {1000.f, 700.f})->SetColor(layout::kStripColor);
  layout::AddText("Title", t, {0.f, 300.f}, {800.f, 60.f}, title, 44);
  slot->HeroIcon = layout::AddMark("HeroIcon", t, {0.f, 80.f}, {320.f, 320.f});
  slot->BtnTip = layout::AddTextButton("BtnTip", t, {400.f, 280.f}, "?");
  slot->BtnTip->rectTransform()->SetSizeDelta({90.f, 90.f});
  slot->BtnOne = layout::AddButton("BtnOne", t, {-230.f, -200.f}, {360.f, 130.f}, layout::kGoColor);
  slot->TextPriceOne =
      layout::AddText("TextPriceOne", slot->BtnOne->transform(), {}, {340.f, 110.f}, "", 40);
  slot->OneBuyTips = layout::AddText("OneBuyTips", t, {-230.f, -300.f}, {400.f, 50.f}, "", 28);
  slot->BtnTen = layout::AddButton("BtnTen", t, {230.f, -200.f}, {360.f, 130.f}, layout::kGoColor);
  slot->TextPriceTen =
      layout::AddText("TextPriceTen", slot->BtnTen->transform(), {}, {340.f, 110.f}, "", 40);
  // The qualified name is needed: inside this class the plain name finds the member handle, which
  // hides the type.
  slot->ItemSlotTip = game::ItemSlotTip::Build(
      *layout::Node("ItemSlotTip", t, {0.f, 0.f}, {1000.f, 900.f})->gameObject());
  // The three button actions hold a handle and test it, so a press that arrives after the slot is
  // gone does nothing instead of using a dangling pointer.
  UIHelp::OnBtnClick(slot->BtnOne.Get(), [h = engine::Handle<ItemDrawSlot>(slot)] {
    if (h) h->OnOneClick();
  });
  UIHelp::OnBtnClick(slot->BtnTen.Get(), [h = engine::Handle<ItemDrawSlot>(slot)] {
    if (h) h->OnTenClick();
  });
  UIHelp::OnBtnClick(slot->BtnTip.Get(), [h = engine::Handle<ItemDrawSlot>(slot)] {
    if (h) h->ShowTip();
  });
  return slot;
}

// ---- binding -------------------------------------------------------------------------------

void ItemDrawSlot::SetData(const EntityData_PoolCfg* cfg, bool isDefault) {
  isHeroPool = isDefault;
  _cfg = cfg;
  if (HeroIcon)
    HeroIcon->SetColor({engine::Random::Range(0.f, 1.f), engine::Random::Range(0.f, 1.f),
                        engine::Random::Range(0.f, 1.f), 1.f});
  _groupList.clear();
  _heroGroupList.clear();
  // The loop below adds to these weights and card lists, so without the reset a second binding
  // would show the old pool's odds added to the new ones. The last value marks the hero entries.
  for (auto& d : _tipSoldierData) d = {{}, 0, false};
  for (auto& d : _tipHeroData) d = {{}, 0, true};

  const std::int32_t poolId = cfg ? cfg->PoolID : kDefaultPoolId;
  for (const auto& [id, row] : EntityData_DrawPoolCfgMgr::Instance().Dict()) {
    if (row.PoolID != poolId) continue;
    // Every row of the pool joins the main list, whatever its type; CheckDrawable later refuses a
    // weighted group that is typed neither 1 nor 2.
    _groupList.push_back({row.GroupID, static_cast<float>(row.Weight), 0, 0});
    // A rarity outside the tip's array only keeps the row out of the tip; its group can still be
    // drawn.
    const bool inTip =
        row.Rarity >= 0 && row.Rarity < static_cast<std::int32_t>(_tipSoldierData.size());
    // The 0 is a filler that keeps the conversion in range; the index is used only where inTip
    // holds.
    const auto rarity = static_cast<std::size_t>(inTip ? row.Rarity : 0);
    if (row.Type == 1) {
      if (inTip) {
        _tipSoldierData[rarity].weight += row.Weight;
        AddCards(_tipSoldierData[rarity], row.GroupID);
      }
      // An existing entry is kept, so a group listed under both types keeps the type first
      // recorded and does not change with later rows.
      _groupTypeDic.try_emplace(row.GroupID, false);
    } else if (row.Type == 2) {
      // Hero groups stand in both lists: the main one lets a hero come up by chance, this one is
      // used alone when a hero is forced.
      _heroGroupList.push_back({row.GroupID, static_cast<float>(row.Weight), 0, 0});
      if (inTip) {
        _tipHeroData[rarity].weight += row.Weight;
        AddCards(_tipHeroData[rarity], row.GroupID);
      }
      _groupTypeDic.try_emplace(row.GroupID, true);
    }
  }

  if (ItemSlotTip) {
    ItemSlotTip->SetData(_tipSoldierData, _tipHeroData);
    ItemSlotTip->Show();
    // The delayed action gets its own handle to the tip and tests it, since the tip may be
    // destroyed before the delay ends.
    engine::Handle<game::ItemSlotTip> tip = ItemSlotTip;
    layout::RunAfter(gameObject(), kTipRebuildDelay, [tip] {
      if (tip) tip->RebuildContent();
    });
  }

  _cost = cfg ? cfg->SingleDrawPrice : kDefaultCost;
  _tenCost = cfg ? cfg->TenConsecutiveDrawsPrice : kDefaultTenCost;
  _exp = 1;
  // This is the same group the pity draw picks from, so a card given by pity is on the list and
  // CheckRsetGuarantee resets the counter for it.
  if (cfg)
    for (const auto* row : GameDataMgr::GetDrawGroupByGroupID(cfg->GuaranteeCard))
      heroGuaranteeList.push_back(row->CardID);
  // Both calls come last because they read the price and slot kind set above.
  ShowPrices();
  UpOneBuyTips();
}

// Only the single draw can read as free. FreeFirstHero calls this again after clearing the flag,
// which brings the number back.
void ItemDrawSlot::ShowPrices() {
  if (TextPriceOne)
    TextPriceOne->SetText(isHeroPoolFirst() ? engine::LocalizationManager::GetTranslation(kFreeText)
                                            : std::to_string(_cost));
  if (TextPriceTen) TextPriceTen->SetText(std::to_string(_tenCost));
}

void ItemDrawSlot::UpOneBuyTips() {
  if (!OneBuyTips) return;
  // Cards up to and including the sure hero: a counter of 0 shows 10, and a counter of 9 shows 1,
  // the value at which OpenAChest forces a hero on the next card.
  const std::int32_t left = kHeroEvery - GameDataMgr::Instance().TavernData().HeroGuarantee10();
  OneBuyTips->SetText(engine::LocalizationManager::GetTranslationFormat(kOneBuyTipsText, left));
}

bool ItemDrawSlot::isHeroPoolFirst() const {
  return isHeroPool && GameDataMgr::Instance().TavernData().heroPoolFirst();
}

void ItemDrawSlot::ShowTip() {
  if (!ItemSlotTip) return;
  // The order is raised before showing; SetData shows the tip too, but leaves its canvas order
  // alone.
  if (ItemSlotTip->canvas)
    ItemSlotTip->canvas->sortingOrder = game::ItemSlotTip::kShownSortingOrder;
  ItemSlotTip->Show();
}

void ItemDrawSlot::HideTip() {
  if (ItemSlotTip) ItemSlotTip->HideUnlessJustShown();
}

// ---- presses -------------------------------------------------------------------------------

void ItemDrawSlot::OnOneClick() {
  if (isHeroPoolFirst() || _cost <= 0) {
    // The free first hero, or a pool without a single price: no prompt, no spend.
    OpenHeroOneChest(true);
    return;
  }
  const std::string text = isHeroPool ? engine::LocalizationManager::GetTranslationFormat(
                                            "UITavern/Purchaseconfirm", _cost)
                                      : engine::LocalizationManager::GetTranslationFormat(
                                            "UITavern/Purchaseconfirmcash", _cost, 3);
  const Batch batch = isHeroPool ? Batch::GemOne : Batch::CashOne;
  // Nothing is spent at the press; the confirm action calls Buy, which checks the pool and the
  // balance at that moment.
  OpenCommonTips(text, DrawAgain(batch));
}

// The gem slot has its own ten-card prompt, fed with a pool row, while the cash slot uses the
// common text prompt for its 30 cards.
void ItemDrawSlot::OnTenClick() {
  if (isHeroPool) {
    auto* tips = OpenPopUp<UITavernTenBuyTips>();
    if (!tips) return;
    if (_cfg) {
      tips->SetData(*_cfg, DrawAgain(Batch::GemTen));
    } else {
      // Without a pool row the prompt shows the slot's own price.
      EntityData_PoolCfg fallback{};
      fallback.TenConsecutiveDrawsPrice = _tenCost;
      tips->SetData(fallback, DrawAgain(Batch::GemTen));
    }
    return;
  }
  OpenCommonTips(engine::LocalizationManager::GetTranslationFormat("UITavern/Purchaseconfirmcash",
                                                                   _tenCost, 30),
                 DrawAgain(Batch::CashTen));
}

// The price is for the whole batch, not for a card: the single cash price buys three cards, and
// with the default prices ten gem cards cost 2250 rather than 2500.
std::int32_t ItemDrawSlot::Price(Batch batch) const {
  return batch == Batch::GemOne || batch == Batch::CashOne ? _cost : _tenCost;
}

std::function<void()> ItemDrawSlot::DrawAgain(Batch batch) {
  // Only the handle and the batch are captured. Pool and price are read when the action runs, so
  // after a new SetData it draws from the new pool at the new price.
  return [h = engine::Handle<ItemDrawSlot>(this), batch] {
    if (h)
      h->Buy(batch);
    else
      engine::Log::Warning("[ItemDrawSlot] the tavern is closed: the draw is not repeated");
  };
}

// ---- checks --------------------------------------------------------------------------------

std::optional<std::string> ItemDrawSlot::CheckDrawable() const {
  const std::string pool = "pool " + std::to_string(_cfg ? _cfg->PoolID : kDefaultPoolId);
  // Negative weights are looked for before the sum, which could hide them: 5 and -2 still add up
  // to 3.
  for (const auto& g : _groupList)
    if (g.weight < 0.f) return pool + ": group " + std::to_string(g.id) + " has a negative weight";
  if (WeightSum(_groupList) <= 0.f) return pool + " has no group with weight";
  for (const auto& g : _groupList) {
    // Pick never returns a weightless group, so its type and cards need not be valid.
    if (g.weight <= 0.f) continue;
    if (!_groupTypeDic.contains(g.id))
      return pool + ": group " + std::to_string(g.id) + " is neither a soldier nor a hero group";
    if (auto why = GroupProblem(g.id)) return pool + ": " + *why;
  }
  // The cash slot never forces a hero, so the checks below do not apply to it.
  if (!isHeroPool) return std::nullopt;
  // The gem slot may have to give a hero at any card: every tenth, and the pity card.
  if (WeightSum(_heroGroupList) <= 0.f) return pool + " has no hero group with weight";
  for (const auto& g : _heroGroupList)
    if (g.weight > 0.f)
      if (auto why = GroupProblem(g.id)) return pool + ": " + *why;
  // A row is enough here, even one without weight, because the pity draw in OpenAChest then gives
  // the first row a weight of its own.
  if (_cfg && GameDataMgr::GetDrawGroupByGroupID(_cfg->GuaranteeCard).empty())
    return pool + ": its guarantee group " + std::to_string(_cfg->GuaranteeCard) + " has no card";
  return std::nullopt;
}

// ---- one card ------------------------------------------------------------------------------

void ItemDrawSlot::CheckRsetGuarantee(std::int32_t heroId) {
  // The pity count restarts for a listed hero however it was drawn, by chance as well as by pity;
  // a hero off the list leaves the count running.
  if (std::find(heroGuaranteeList.begin(), heroGuaranteeList.end(), heroId) ==
      heroGuaranteeList.end())
    return;
  TavernData& tavern = GameDataMgr::Instance().TavernData();
  if (isHeroPool)
    tavern.SetDefaultGuarantee(0);
  else
    tavern.SetActivityGuarantee(0);
}

std::optional<CardResult> ItemDrawSlot::OpenAChest() {
  // The check comes before the counters move, so a refused draw brings the player no nearer to a
  // guarantee.
  if (auto why = CheckDrawable()) {
    engine::Log::Error("[ItemDrawSlot] no card drawn: " + *why);
    return std::nullopt;
  }
  GameDataMgr& data = GameDataMgr::Instance();
  TavernData& tavern = data.TavernData();
  // The number of this card in the pity count, itself included. Both slots keep such a count, but
  // only in the gem slot does it change the pick below.
  std::int32_t n = 0;
  if (isHeroPool) {
    n = tavern.DefaultGuarantee() + 1;
    tavern.SetDefaultGuarantee(n);
  } else {
    n = tavern.ActivityGuarantee() + 1;
    tavern.SetActivityGuarantee(n);
  }

  // The draw has two stages, first a group by pool weight, then a row inside it. A -1 stands for
  // no group and is treated as not a hero.
  const std::int32_t group = Pick(_groupList).value_or(-1);
  const auto type = _groupTypeDic.find(group);
  bool hero = type != _groupTypeDic.end() && type->second;
  _cardList = GroupRows(group);
  std::optional<std::int32_t> pick = Pick(_cardList);

  if (isHeroPool) {
    // Below the pity limit, or without a pool row, the normal pick stands. With GuaranteeTimes 50,
    // a stored count of 48 makes n 49 and stays here; 49 makes n 50 and takes the pity branch.
    if (!_cfg || n < _cfg->GuaranteeTimes) {
      // Nine cards without a hero make this the tenth, so a soldier pick is thrown away and both
      // stages are repeated with hero groups only. A hero that came up by chance is kept.
      if (!hero && tavern.HeroGuarantee10() >= kHeroEvery - 1) {
        _cardList = GroupRows(Pick(_heroGroupList).value_or(-1));
        pick = Pick(_cardList);
        hero = true;
      }
    } else {
      std::vector<UIHelp::RewardWeight> rows = GroupRows(_cfg->GuaranteeCard);
      // A guarantee group whose rows all weigh nothing gives its first row.
      if (WeightSum(rows) <= 0.f && !rows.empty()) rows.push_back({rows.front().id, 1.f, 0, 0});
      pick = Pick(rows);
      LogScreenEvent("70DrawTrigger",
                     {{"level", StageText()}, {"capo", std::to_string(pick.value_or(-1))}});
      hero = true;
    }
  }

  // The picked id is a row id; the row supplies the card and, for a soldier, its level.
  const EntityData_DrawGroupCfg* row =
      pick ? EntityData_DrawGroupCfgMgr::Instance().GetDataByID(*pick) : nullptr;
  if (!row) {
    // Not reached after the pool check; never grants a card that is not there.
    engine::Log::Error("[ItemDrawSlot] the pick found no card");
    return std::nullopt;
  }
  // The card is counted first and a hero then resets the count; in the reverse order the hero
  // itself would count towards the next ten.
  tavern.AddGuarantee10Num(isHeroPool);
  if (hero) tavern.ResetGuarantee10Num(isHeroPool);

  CardResult result{hero, row->CardID, 0};
  if (hero) {
    data.AddHeroData({row->CardID, SoldierType::Soldier, 1, 0, 0, true});
    CheckRsetGuarantee(row->CardID);
  } else {
    data.GetASoldierById(row->CardID, row->Level);
    result.level = row->Level;
  }
  tavern.SetTavernExp(tavern.TavernExp() + _exp * (isHeroPool ? kGemCardTavernExp : 1));
  return result;
}

// Bypasses the pool entirely: the hero comes from a constant, and neither the guarantee counters
// nor the tavern experience move.
std::optional<CardResult> ItemDrawSlot::FreeFirstHero() {
  const std::int32_t heroId = ConstantTable::NumInt(ConstValue::TAVERN_COST_INITHERO_ID);
  // Checked before anything changes, so a missing hero leaves the free draw on offer.
  if (!EntityData_HeroCfgMgr::Instance().GetDataByID(heroId)) {
    engine::Log::Error("[ItemDrawSlot] the free first hero " + std::to_string(heroId) +
                       " is not in the hero table: nothing is drawn");
    return std::nullopt;
  }
  GameDataMgr& data = GameDataMgr::Instance();
  data.AddHeroData({heroId, SoldierType::Soldier, 1, 0, 0, true});
  // The flag must be cleared before ShowPrices, which reads it to choose between the free label
  // and the price.
  data.TavernData().SetHeroPoolFirst(false);
  ShowPrices();
  return CardResult{true, heroId, 0};
}

// ---- batches -------------------------------------------------------------------------------

std::int32_t ItemDrawSlot::getPlayerExp(const std::vector<CardResult>& cards) const {
  GameDataMgr& data = GameDataMgr::Instance();
  const TavernData& tavern = data.TavernData();
  // Copies of each hero within this batch, compared below with the fragments the player holds
  // after the grants.
  std::map<std::int32_t, std::int32_t> copies;
  for (const auto& c : cards)
    if (c.isHero) ++copies[c.soldierId];
  std::map<std::int32_t, std::int32_t> seen;
  std::int32_t exp = 0;
  for (const auto& c : cards) {
    if (!c.isHero) {
      exp += tavern.GetHeroOrSoldierExp(c);
      continue;
    }
    // k numbers the copies from 0. Three copies that leave 2 fragments match only at k 0 (3 - 0 -
    // 1 = 2), so one counts; with 5 fragments from earlier draws the values 2, 1 and 0 never
    // match.
    const std::int32_t k = seen[c.soldierId]++;
    // Only the first copy of a hero that the batch made new.
    if (data.GetHeroData(c.soldierId).fragmentCount == copies[c.soldierId] - k - 1)
      exp += tavern.GetHeroOrSoldierExp(c);
  }
  return exp;
}

void ItemDrawSlot::OpenHeroOneChest(bool success) { RunBatch(Batch::GemOne, success); }
void ItemDrawSlot::OpenOneChest(bool success) { RunBatch(Batch::CashOne, success); }
void ItemDrawSlot::OpenHeroTenChest(bool success) { RunBatch(Batch::GemTen, success); }
void ItemDrawSlot::OpenTenChest(bool success) { RunBatch(Batch::CashTen, success); }

void ItemDrawSlot::Buy(Batch batch) {
  // Checked before the spend, so a pool that cannot draw never takes the price.
  if (auto why = CheckDrawable()) {
    engine::Log::Error("[ItemDrawSlot] draw refused, nothing spent: " + *why);
    return;
  }
  bool paid = false;
  std::optional<Drawn> drawn;
  {
    // The spend and the batch in one write.
    GameDataMgr::SaveScope action;
    // The callback writes to a local that is read right after the call, so this relies on the cost
    // functions calling it before they return.
    auto spent = [&paid](bool ok) { paid = ok; };
    if (IsGemBatch(batch))
      UIHelp::CostGem(Price(batch), Info(batch).reason, spent);
    else
      UIHelp::CostMoney(Price(batch), Info(batch).reason, spent);
    if (paid) drawn = DrawBatch(batch, false);
  }
  // The prompt and the result screen open only after the scope above has closed.
  if (!paid) ShowLack(batch);
  if (drawn) OpenResult(batch, drawn->cards, DrawAgain(batch), Price(batch), drawn->playerExp);
}

// Spends nothing itself: the caller reports whether the price was met. Only a single gem draw can
// turn into the free hero, and the draw-again action on its screen goes through Buy at the normal
// price.
void ItemDrawSlot::RunBatch(Batch batch, bool success) {
  if (!success) {
    ShowLack(batch);
    return;
  }
  if (const std::optional<Drawn> drawn =
          DrawBatch(batch, batch == Batch::GemOne && isHeroPoolFirst()))
    OpenResult(batch, drawn->cards, DrawAgain(batch), Price(batch), drawn->playerExp);
}

void ItemDrawSlot::ShowLack(Batch batch) {
  const bool gems = IsGemBatch(batch);
  const std::int64_t have = GameDataMgr::Instance().ItemListData().GetItemNum(
      gems ? ConstValue::ITEM_GEM : ConstValue::ITEM_MONEY);
  // With a price of 2250 and 2000 held the prompt asks for 250; the floor of 0 covers a balance
  // that already meets the price.
  const std::int64_t lack = std::max<std::int64_t>(0, Price(batch) - have);
  OpenBuyDiamondTips(lack, gems ? kGemKind : kCashKind,
                     [] { engine::UIManager::CloseByName(kTavernLayer); });
}

// Grants first and settles afterwards, since the experience, quests and analytics are all worked
// out from the cards really drawn.
std::optional<ItemDrawSlot::Drawn> ItemDrawSlot::DrawBatch(Batch batch, bool free) {
  const BatchInfo info = Info(batch);
  Drawn out;
  std::vector<CardResult>& cards = out.cards;
  std::int32_t& playerExp = out.playerExp;
  {
    GameDataMgr::SaveScope action;
    GameDataMgr& data = GameDataMgr::Instance();
    // The other batches raise this event before their first card; the single gem draw raises it
    // after its card, when the free-hero flag may have been cleared.
    if (batch != Batch::GemOne) EventMgr::Instance().Trigger(ListenerType::OnUpdateTavernRedTips);
    const bool multi = batch == Batch::GemTen || batch == Batch::CashTen;
    // Three-card and single draws leave the list of the last multi draw untouched.
    if (multi) _cardResults.clear();
    for (int i = 0; i < info.cards; ++i) {
      const std::optional<CardResult> card = free ? FreeFirstHero() : OpenAChest();
      // A refusal partway ends the loop, but the cards granted so far are kept and settled below.
      if (!card) break;
      cards.push_back(*card);
      if (multi) _cardResults.push_back(*card);
      // Here each card is valued right after its own grant, as a batch of one, so a hero counts
      // when no fragments are held at that moment.
      if (batch == Batch::CashOne) playerExp += getPlayerExp({*card});
    }
    // Without a card there is no honour, experience, quest progress or analytics event.
    if (cards.empty()) return std::nullopt;
    if (batch == Batch::GemOne) EventMgr::Instance().Trigger(ListenerType::OnUpdateTavernRedTips);
    if (IsGemBatch(batch)) {
      UpOneBuyTips();
      const auto& honour = ConstantTable::NumValues(ConstKey::PrestigeMedals_EachTime);
      // The result screens fly the honour in.
      if (honour.size() == 2) UIHelp::AddHonor(honour[1] * info.cards, false);
    }
    // Must follow the loop, because getPlayerExp compares the copies in the batch with the
    // fragments held after all grants.
    if (batch != Batch::CashOne) playerExp = getPlayerExp(cards);
    UIHelp::AddPlayerExp(playerExp, false);
    data.TavernData().SetPlayerExp(playerExp);

    DailyQuestData& quests = data.DailyQuestData();
    std::int32_t soldiers = 0;
    std::map<std::int32_t, std::int32_t> byQuality;
    for (const auto& c : cards) {
      // Heroes are left out of the soldier counts of gem batches only. Ten gem cards with one hero
      // advance the draw quest by 10 and the soldier quest by 9; a cash batch counts every card in
      // both.
      if (IsGemBatch(batch) && c.isHero) continue;
      if (!c.isHero) ++soldiers;
      ++byQuality[SoldierQuality(c.soldierId)];
    }
    quests.UpdateState(info.drawQuest, static_cast<std::int32_t>(cards.size()));
    quests.UpdateState(QuestType::GetSoldier,
                       IsGemBatch(batch) ? soldiers : static_cast<std::int32_t>(cards.size()));
    // Indexing the map yields 0 for a quality that was not drawn, so the quest is still updated,
    // with 0.
    quests.UpdateState(QuestType::GetRareSoldier, byQuality[2]);
    quests.UpdateState(QuestType::GetEpicSoldier, byQuality[3]);
    quests.UpdateState(QuestType::GetTaleSoldier, byQuality[4]);

    std::string reward;
    if (batch == Batch::GemOne) {
      reward = std::to_string(cards.front().soldierId);
    } else {
      // Each id gets a leading separator, so cards 5 and 7 are sent as ";5;7"; the single gem draw
      // sends the bare id.
      for (const auto& c : cards) reward += ";" + std::to_string(c.soldierId);
    }
    LogScreenEvent(info.event, {{"level", StageText()}, {"reward", reward}});
  }
  return out;
}

}  // namespace game

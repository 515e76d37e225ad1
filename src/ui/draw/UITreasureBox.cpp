/*
 * Shows two kinds of treasure box, soldier above and hero below, and lets the player open one
 * early for a price, watch an advert for it, or open it free once its wait is over. Both halves
 * share one builder and one layout routine, with a bool choosing the hero side. Waiting times come
 * from BoxSlotData through ReadTimes and the prices derive from them, so the times have to be read
 * before a layout or price refresh. InitPanel redoes the whole panel after a change, while Update
 * renews only times and prices about once a second. OpenBox draws the card, charges and grants,
 * then opens UITreasureOpen to present it.
 */
#include "ui/draw/UITreasureBox.h"

#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/BoxSlotData.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/IDrawService.h"
#include "data/ItemListData.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/TimeTool.h"
#include "ui/draw/UITreasureOpen.h"
#include "ui/home/ItemBoxSlot.h"
#include "ui/home/UIBuyDiamondTips.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// The layout names of one half.
struct HalfNames {
  const char* root;
  const char* box;
  const char* emptyBox;
  const char* emptyText;
  const char* numBg;
  const char* num;
  const char* jump;
  const char* timeBg;
  const char* time;
  const char* btnOpen;
  const char* openNow;
  const char* currency;
  const char* price;
  const char* btnAds;
  const char* leftTime;
  const char* leftCount;
  const char* btnGet;
  const char* tips;
  const char* tipsText;
  const char* btnTips;
  const char* btnTipsBg;
};

// The fields are all plain strings filled by position, so two swapped names still compile and only
// show up as misnamed nodes; the order must follow HalfNames. For example Cash, the twelfth entry,
// becomes currency and CashNum after it becomes price.
constexpr HalfNames kTroopNames{
    "Troop",           "SoldierBox",      "EmptySoldierBox",        "NoTroopBox",
    "SoldierBoxNumBg", "SoldierBoxNum",   "Effect_BoxSoldier_Jump", "TroopTimeBg",
    "TroopBoxTime",    "BtnOpenTroopBox", "TroopOpenNow",           "Cash",
    "CashNum",         "BtnTroopAds",     "TroopLeftTime",          "LeftTroopTimeCount",
    "BtnGetTroop",     "TroopTips",       "TroopTipsText",          "BtnTroopTips",
    "BtnTroopTipsBg"};
constexpr HalfNames kCapoNames{
    "Capo",         "CapoBox",        "EmptyCapoBox",        "NoCapoBox",
    "CapoBoxNumBg", "CapoBoxNum",     "Effect_BoxHero_Jump", "CapoTimeBg",
    "CapoBoxTime",  "BtnOpenCapoBox", "CapoOpenNow",         "Diamond",
    "DiamondNum",   "BtnCapoAds",     "CapoLeftTime",        "LeftCapoTimeCount",
    "BtnGetCapo",   "CapoTips",       "CapoTipsText",        "BtnCapoTips",
    "BtnCapoTipsBg"};

constexpr const char* kJumpLoop = "JumpLoop";
constexpr const char* kNotJump = "NotJump";

// Two bools instead of one: each drives its own transition from any state, so callers must set
// them to opposite values, or both transitions or neither would apply.
engine::AnimatorControllerPtr JumpController(const std::string& name) {
  using engine::AnimatorConditionMode;
  using Type = engine::AnimatorControllerParameterType;
  return engine::RuntimeAnimatorController::Create(
      name, {{"Idle", 1.f, true, {}}, {"Jump", 1.f, true, {}}},
      engine::AnimatorControllerData{
          "Idle",
          {{kJumpLoop, Type::Bool}, {kNotJump, Type::Bool}},
          {},
          {{"any", "Jump", {{AnimatorConditionMode::If, kJumpLoop, 0.f}}, std::nullopt},
           {"any", "Idle", {{AnimatorConditionMode::If, kNotJump, 0.f}}, std::nullopt}}});
}

// Builds one half and returns its handles; the positions of the open button and its label are only
// starting values, as InitHalf places them again on every refresh.
UITreasureBox::BoxHalf BuildHalf(engine::Transform* parent, const HalfNames& n, float y) {
  using layout::AddImage;
  using layout::AddMark;
  using layout::AddText;
  using layout::Node;
  UITreasureBox::BoxHalf h;
  engine::RectTransform* half = Node(n.root, parent, {0.f, y}, {1000, 820});
  AddMark("bg", half, {}, {1000, 820})->SetColor(layout::kStripColor);
  engine::Image* box = AddMark(n.box, half, {-220.f, 80.f}, {360, 300});
  h.box = box->gameObject();
  engine::RectTransform* jump = Node(n.jump, box->transform(), {}, {360, 300});
  h.jump = jump->gameObject()->AddComponent<engine::Animator>();
  h.jump->SetController(JumpController(n.jump));
  h.emptyBox = AddMark(n.emptyBox, half, {-220.f, 80.f}, {360, 300})->gameObject();
  h.emptyText = AddText(n.emptyText, half, {-220.f, -120.f}, {420, 60}, "No box yet");
  engine::Image* numBg = AddMark(n.numBg, half, {-70.f, 210.f}, {80, 80});
  numBg->SetColor(layout::kRedDotColor);
  h.numBg = numBg->gameObject();
  h.num = AddText(n.num, numBg->transform(), {}, {80, 80}, "", 32);
  engine::Image* timeBg = AddMark(n.timeBg, half, {-220.f, -120.f}, {360, 60});
  timeBg->SetColor(layout::kTrackColor);
  h.timeBg = timeBg->gameObject();
  h.time = AddText(n.time, timeBg->transform(), {}, {360, 60}, "", 32);
  h.btnOpen = layout::AddButton(n.btnOpen, half, {UITreasureBox::kOpenX, UITreasureBox::kOpenY},
                                {300, 110}, layout::kGoColor);
  h.openNow = AddText(n.openNow, h.btnOpen->transform(),
                      {UITreasureBox::kLabelX, UITreasureBox::kLabelY}, {280, 50}, "Open", 32);
  engine::RectTransform* currency =
      Node(n.currency, h.btnOpen->transform(), {-60.f, -25.f}, {44, 44});
  AddMark("Icon", currency, {}, {44, 44})->SetColor(layout::kFillColor);
  h.currency = currency->gameObject();
  // The price is a child of the currency node, so hiding currency hides icon and amount together;
  // leftCount hangs under leftTime in the same way.
  h.price = AddText(n.price, currency, {90.f, 0.f}, {140, 44}, "", 30);
  h.btnAds = layout::AddButton(n.btnAds, half, {UITreasureBox::kOpenX, -160.f}, {300, 110});
  AddText("Text", h.btnAds->transform(), {0.f, 22.f}, {280, 50}, "-1h", 32);
  engine::RectTransform* left = Node(n.leftTime, h.btnAds->transform(), {0.f, -25.f}, {280, 44});
  h.leftTime = left->gameObject();
  h.leftCount = AddText(n.leftCount, left, {}, {280, 44}, "", 28);
  h.btnGet = layout::AddButton(n.btnGet, half, {-440.f, -340.f}, {90, 90});
  layout::AddLabel(h.btnGet.Get(), "", "+");
  // Adding boxes for free is a developer's tool.
  h.btnGet->gameObject()->SetActive(CONVOY_DEVELOPER != 0);
  h.btnTips = layout::AddButton(n.btnTips, half, {-440.f, 340.f}, {90, 90});
  layout::AddLabel(h.btnTips.Get(), "", "?");
  // Added last and as large as the half, so the tips cover its buttons while shown; their backdrop
  // is itself the button that closes them.
  engine::RectTransform* tips = Node(n.tips, half, {}, {1000, 820});
  h.tips = tips->gameObject();
  h.btnTipsBg = layout::AddButton(n.btnTipsBg, tips, {}, {1000, 820}, layout::kDimColor);
  h.tipsText = AddText(n.tipsText, tips, {}, {900, 700}, "", 30);
  h.tips->SetActive(false);
  return h;
}

// A GameObject is switched directly, a component through its object; if constexpr keeps the unused
// branch from having to compile for the other type. A null handle is skipped, so a missing control
// does not stop a refresh.
template <class T>
void SetShown(const engine::Handle<T>& h, bool shown) {
  if (!h) return;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    h->SetActive(shown);
  else
    h->gameObject()->SetActive(shown);
}

template <class T>
void Place(const engine::Handle<T>& h, float x, float y) {
  if (h) h->transform()->SetLocalPosition({x, y, 0.f});
}

// Clamps instead of wrapping: 3,000,000,000 seconds becomes 2,147,483,647, where a bare cast would
// give a negative number that InitHalf takes for a finished wait.
std::int32_t ToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The whole-minute price of a box: base + minutes × step, in single precision, cut to a whole
// number (a far-off box costs at most the largest 32-bit number).
std::int32_t MinutePrice(std::int32_t secondsLeft, float base, float step) {
  // A started minute is not charged: 119 seconds count as 1 minute and 59 as none, which leaves
  // just the base.
  const std::int32_t minutes = secondsLeft / 60;
  const float price = base + static_cast<float>(minutes) * step;
  // As a float INT32_MAX rounds up to 2,147,483,648, so >= also catches the first value the cast
  // could not hold; converting such a float is undefined.
  if (price >= static_cast<float>(INT32_MAX)) return INT32_MAX;
  if (price <= static_cast<float>(INT32_MIN)) return INT32_MIN;
  return static_cast<std::int32_t>(price);
}

// A card of a box's draw pool: a group by the pool rows' weights, then a card of that group by
// its rows' weights, with the row's level. None when the pool or the group gives nothing.
std::optional<UIHelp::RewardWeight> DrawBoxCard(std::int32_t pool) {
  std::vector<UIHelp::RewardWeight> groups;
  for (const auto& [id, row] : EntityData_DrawPoolCfgMgr::Instance().Dict())
    if (row.PoolID == pool) groups.push_back({row.GroupID, static_cast<float>(row.Weight), 0, 0});
  // Group ids are above 0: -1 is a pick without a hit (no rows, or weights of 0).
  const std::int32_t group = UIHelp::RandomIndex(-1, groups);
  if (group < 0) return std::nullopt;
  std::vector<UIHelp::RewardWeight> cards;
  for (const EntityData_DrawGroupCfg* row : GameDataMgr::GetDrawGroupByGroupID(group))
    cards.push_back({row->CardID, static_cast<float>(row->Weight), 1, row->Level});
  // The pick below passes no fallback id, so an empty group has to be turned away before it.
  if (cards.empty()) return std::nullopt;
  return UIHelp::RandomIndex(cards);
}

void RefreshBoxSlot() {
  if (IDrawService* draw = IDrawService::Get()) draw->RefreshBoxSlot();
}

// A name of the tips: the translation of `key`, else the English name.
std::string Name(const char* key, const char* fallback) {
  return engine::LocalizationManager::GetTranslation(key, fallback);
}

}  // namespace

void UITreasureBox::Register() {
  engine::UIManager::Register<UITreasureBox>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITreasureBox& panel) {
        engine::Transform* r = root.transform();
        layout::AddImage("bg", r, {}, {1080, 1920})->SetColor(layout::kDimColor);
        panel.troop = BuildHalf(r, kTroopNames, 440.f);
        panel.capo = BuildHalf(r, kCapoNames, -440.f);
        panel.Close = layout::AddButton("Close", r, {460.f, 880.f}, {100, 100});
        layout::AddLabel(panel.Close.Get(), "", "X");
      });
}

// One hour left gives 74.76 + 60 × 84.05 = 5117.76, cut to 5117.
std::int32_t UITreasureBox::CashCost(std::int32_t secondsLeft) {
  return MinutePrice(secondsLeft, 74.76f, 84.05f);
}

// One hour left gives 0.05 + 60 × 1.67 = 100.25, cut to 100; under a minute the 0.05 is cut to 0.
std::int32_t UITreasureBox::DiamondCost(std::int32_t secondsLeft) {
  return MinutePrice(secondsLeft, 0.05f, 1.67f);
}

std::shared_ptr<engine::UIPanelData> UITreasureBox::CreateDefaultData() const {
  return std::make_shared<UITreasureBoxData>();
}

void UITreasureBox::OnInit(engine::UIPanelData*) {
  auto bind = [](const engine::Handle<engine::Button>& b, std::function<void()> action) {
    UIHelp::OnBtnClick(b.Get(), std::move(action), false);
  };
  bind(troop.btnOpen, [this] { OpenTroopBox(); });
  bind(capo.btnOpen, [this] { OpenCapoBox(); });
  bind(troop.btnAds, [this] { WatchAd(false); });
  bind(capo.btnAds, [this] { WatchAd(true); });
  for (bool hero : {false, true}) {
    BoxHalf& half = hero ? capo : troop;
    bind(half.btnGet, [this, hero] {
      if (hero)
        UIHelp::AddHeroBox(1);
      else
        UIHelp::AddSoldierBox(1);
      InitPanel();
    });
    // half refers to a member of the panel, not to a loop local, so the reference captured here
    // stays valid for as long as the panel exists.
    bind(half.btnTips, [&half] { SetShown(half.tips, true); });
    bind(half.btnTipsBg, [&half] { SetShown(half.tips, false); });
  }
  bind(Close, [this] { CloseSelf(); });
  TipsLocalization();
}

void UITreasureBox::OnOpen() {
  timer = 0.f;
  InitPanel();
}

// Layout, prices and OpenBox work on these two copies and not on the slots directly, so code that
// needs current values calls this first.
void UITreasureBox::ReadTimes() {
  const BoxSlotData& slots = GameDataMgr::Instance().BoxSlotData();
  troopBoxTime = ToInt32(slots.TroopWaitSeconds());
  capoBoxTime = ToInt32(slots.CapoWaitSeconds());
}

void UITreasureBox::InitPanel() {
  ReadTimes();
  InitHalf(troop, false);
  InitHalf(capo, true);
  RefreshTroopBoxTime();
  RefreshCapoBoxTime();
}

// Sets the layout for a waiting box with adverts left, then lets later checks override it: first
// no adverts, then ready. The defaults are set on each pass because an earlier one may have moved
// the open button or hidden the price. With 1 box, adverts left and 600 seconds to go, the price,
// countdown and advert button show; at 0 seconds all three are hidden and the Open label moves to
// height 0.
void UITreasureBox::InitHalf(BoxHalf& h, bool hero) {
  BoxSlotData& slots = GameDataMgr::Instance().BoxSlotData();
  // Adverts of an earlier day (at UTC+8) no longer count.
  if (!TimeTool::IsToday((hero ? slots.heroStageBox : slots.soldierStageBox).AdStamp)) {
    if (hero)
      slots.ResetCapoAd();
    else
      slots.ResetTroopAd();
  }
  const StageBox& box = hero ? slots.heroStageBox : slots.soldierStageBox;
  const bool has = box.Cnt >= 1;
  const std::int32_t left = hero ? capoBoxTime : troopBoxTime;  // read by InitPanel
  SetShown(h.box, has);
  SetShown(h.emptyBox, !has);
  SetShown(h.emptyText, !has);
  Place(h.btnOpen, kOpenX, kOpenY);
  SetShown(h.btnOpen, has);
  Place(h.openNow, kLabelX, kLabelY);
  SetShown(h.currency, true);
  SetShown(h.timeBg, has && left > 0);
  SetShown(h.btnAds, has);
  SetShown(h.leftTime, has);
  SetShown(h.numBg, box.Cnt > 1);
  if (h.num) h.num->SetText(std::to_string(box.Cnt));
  const std::int32_t adsLeft = hero ? slots.CapoAdsLeft() : slots.TroopAdsLeft();
  if (adsLeft < 1) {
    SetShown(h.leftTime, false);
    SetShown(h.btnAds, false);
    Place(h.btnOpen, kOpenX, kOpenAloneY);
  } else if (h.leftCount) {
    h.leftCount->SetText(std::to_string(adsLeft) + "/" + std::to_string(BoxSlotData::kAdsPerDay));
  }
  // A box counts as ready only when there is one: with none stored, a wait of 0 must not start the
  // jump.
  const bool ready = has && left <= 0;
  if (ready) {
    SetShown(h.leftTime, false);
    SetShown(h.btnAds, false);
    Place(h.btnOpen, kOpenX, kOpenAloneY);
    SetShown(h.currency, false);
    Place(h.openNow, kLabelX, 0.f);
  }
  if (h.jump) {
    h.jump->SetBool(kJumpLoop, ready);
    h.jump->SetBool(kNotJump, !ready);
  }
}

// TimeText may return nothing; the old text then stays, but the price is still worked out again.
void UITreasureBox::RefreshTroopBoxTime() {
  if (const auto text = ItemBoxSlot::TimeText(troopBoxTime); text && troop.time)
    troop.time->SetText(*text);
  RefreshCashCost();
}

void UITreasureBox::RefreshCapoBoxTime() {
  if (const auto text = ItemBoxSlot::TimeText(capoBoxTime); text && capo.time)
    capo.time->SetText(*text);
  RefreshDiamondCost();
}

// Kept in a member as well as shown, because OpenBox charges this very number.
void UITreasureBox::RefreshCashCost() {
  cashCost = CashCost(troopBoxTime);
  if (troop.price) troop.price->SetText(std::to_string(cashCost));
}

void UITreasureBox::RefreshDiamondCost() {
  diamondCost = DiamondCost(capoBoxTime);
  if (capo.price) capo.price->SetText(std::to_string(diamondCost));
}

void UITreasureBox::Update() {
  if (!isOpen()) return;
  timer += engine::Time::unscaledDeltaTime();
  if (timer < 1.f) return;
  // Subtracting keeps the remainder: at 1.3 the timer goes on from 0.3, so the ticks do not drift.
  // After a long frame, one tick is made per call until it has caught up.
  timer -= 1.f;
  // The stored opening times, not a counter of our own: a pause or a slow frame loses nothing.
  ReadTimes();
  RefreshTroopBoxTime();
  RefreshCapoBoxTime();
}

void UITreasureBox::OpenTroopBox() { OpenBox(false); }

void UITreasureBox::OpenCapoBox() { OpenBox(true); }

// Order matters: the card is drawn before anything is paid, so a pool without a card costs the
// player nothing, and the payment comes before any grant.
void UITreasureBox::OpenBox(bool hero) {
  GameDataMgr& data = GameDataMgr::Instance();
  BoxSlotData& slots = data.BoxSlotData();
  if ((hero ? slots.heroStageBox : slots.soldierStageBox).Cnt < 1) return;
  // The time left and its price at the press.
  ReadTimes();
  RefreshTroopBoxTime();
  RefreshCapoBoxTime();
  const std::int32_t left = hero ? capoBoxTime : troopBoxTime;
  const std::int32_t price = hero ? diamondCost : cashCost;
  const std::int32_t pool = hero ? kCapoPool : kTroopPool;
  const auto card = DrawBoxCard(pool);
  if (!card) {
    engine::Log::Error("[UITreasureBox] draw pool " + std::to_string(pool) +
                       " gives no card: the box stays closed");
    return;
  }
  ItemListData& items = data.ItemListData();
  const std::int32_t item = hero ? ConstValue::ITEM_GEM : ConstValue::ITEM_MONEY;
  // A finished wait is free only through this test and the one before the payment, as the cash
  // price at 0 seconds is still 74.
  if (left > 0) {
    const std::int64_t balance = items.GetItemNum(item);
    // The prompt gets the shortfall, not the price: 500 asked with 320 owned gives 180. Nothing
    // has been spent or granted yet, and the press ends here.
    if (balance < price) {
      const engine::Handle<UITreasureBox> self(this);
      if (auto* prompt = engine::UIManager::Open<UIBuyDiamondTips>(engine::UILayer::PopUp))
        prompt->SetData(price - balance, hero ? kCapoPromptKind : kTroopPromptKind, [self] {
          if (self) self->CloseSelf();
        });
      return;
    }
  }
  {
    // Spend, grant, quests and the queue in one write.
    GameDataMgr::SaveScope action;
    // A failed payment leaves before the first grant, so no card is given, no quest advances and
    // the box is not deducted.
    if (left > 0 && !items.DelItemNum(item, price)) {
      engine::Log::Error("[UITreasureBox] the price " + std::to_string(price) +
                         " could not be spent");
      return;
    }
    DailyQuestData& quests = data.DailyQuestData();
    if (hero) {
      // Asked before AddHeroData adds the hero, since afterwards the check could no longer tell a
      // first copy; a repeat earns 0 experience.
      const bool isNew = data.CheckIsNewHero(card->id);
      data.AddHeroData({card->id, SoldierType::Soldier, card->level, 0, 0, true});
      addPlayerExp = isNew ? data.AddPlayerExp(0, card->id, card->level) : 0;
      quests.UpdateState(QuestType::OpenHeroTreasure, 1);
      slots.DeductCapoNum(1);
    } else {
      data.GetASoldierById(card->id, card->level);
      addPlayerExp = data.AddPlayerExp(1, card->id, card->level);
      quests.UpdateState(QuestType::OpenSoldierTreasure, 1);
      quests.UpdateState(QuestType::GetSoldier, 1);
      slots.DeductTroopNum(1);
    }
  }
  // A soldier shows at the level it was granted at; a hero card shows as level 1.
  if (auto* opening = engine::UIManager::Open<UITreasureOpen>(engine::UILayer::PopUp))
    opening->PlayAnim(hero ? UITreasureOpen::kCapoOpen : UITreasureOpen::kTroopOpen, card->id, hero,
                      addPlayerExp, hero ? 1 : card->level);
  InitPanel();
  RefreshBoxSlot();
}

void UITreasureBox::WatchAd(bool hero) {
  const engine::Handle<UITreasureBox> self(this);
  auto done = [self, hero](bool ok) {
    if (!ok || !self) return;
    if (hero)
      self->CapoAdsSuccess();
    else
      self->TroopAdsSuccess();
  };
  BoxSlotData& slots = GameDataMgr::Instance().BoxSlotData();
  if (hero)
    slots.WatchCapoAd(done);
  else
    slots.WatchTroopAd(done);
}

// Credits nothing itself: it reads the stored state again and redraws this panel, then has the box
// slots refreshed.
void UITreasureBox::TroopAdsSuccess() {
  InitPanel();
  RefreshBoxSlot();
}

void UITreasureBox::CapoAdsSuccess() {
  InitPanel();
  RefreshBoxSlot();
}

// The card lists are written out here and are not read from the draw pools, so a change to a
// pool's cards needs the same change in this text. OnInit calls this once, so it uses the
// translations available by then.
void UITreasureBox::TipsLocalization() {
  const std::string common = Name("Quality/Common", "Common");
  const std::string rare = Name("Quality/Rare", "Rare");
  const std::string epic = Name("Quality/Epic", "Epic");
  const std::string legendary = Name("Quality/Legendary", "Legendary");
  if (troop.tipsText)
    troop.tipsText->SetText(
        "<color=#92A3B4>" + common + "</color>\n" + Name("soldier/name/1001", "Handyman") + "/" +
        Name("soldier/name/1002", "Shadow") + "/" + Name("soldier/name/1003", "Tank Soldier") +
        "/" + Name("soldier/name/1007", "Shield") + "/" +
        Name("soldier/name/1008", "Pretrol Bomb") + "\n\n<color=#9CD1ED>" + rare + "</color>\n" +
        Name("soldier/name/1004", "Doctor") + "/" + Name("soldier/name/1005", "Poison Gas") + "/" +
        Name("soldier/name/1006", "Sniper") + "/" + Name("soldier/name/1010", "Gunslinger") + "/" +
        Name("soldier/name/1011", "Warrior") + "\n\n<color=#EB9247>" + legendary + "</color>\n" +
        Name("soldier/name/1016", "Cheerleader"));
  if (capo.tipsText)
    capo.tipsText->SetText("<color=#72B0E2>" + rare + "</color>\n" +
                           Name("hero/name/10002", "The Beard") + "\n\n<color=#BB4BE7>" + epic +
                           "</color>\n" + Name("hero/name/10001", "Ibuki") + "/" +
                           Name("hero/name/10301", "MR.J"));
}

}  // namespace game

/*
 * Runs the tavern's progress bar with its reward chest and tips. Build lays out the nodes and a
 * chest template; UpdateExp reads the tavern data, refreshes the bar and sets up one clone of that
 * template for the current chest. A click on the clone goes to openBtnBox, which either shows the
 * reward tip or pays the reward and calls UpdateExp again for the next state. A change of tavern
 * experience reaches UpdateExp through the event listener.
 */
#include "ui/draw/ItemDrawEnergy.h"

#include <algorithm>
#include <array>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/DrawConfigCheck.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopManager.h"
#include "data/TavernData.h"
#include "data/UIHelp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/Prefabs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "foundation/StringExt.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// These paths are relative to the chest's root and must match the node names Build creates. After
// a rename on one side only, Child returns null and the step using that node is skipped.
constexpr const char* kEffectPath = "allAction/Effect_baoxiang_01/01";
constexpr const char* kClosedPath = "allAction/Effect_baoxiang_01/01/box/boxClose";
constexpr const char* kOpenPath = "allAction/Effect_baoxiang_01/01/box/boxOpen";
constexpr const char* kReadyPath = "openAction";
constexpr float kBarWidth = 700.f;

engine::GameObject* Child(engine::GameObject* root, const char* path) {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

// The milestone of chest idx; nothing when row 45 has none for it.
std::optional<std::int32_t> Milestone(std::int32_t idx) {
  const auto& m = ConstantTable::NumValues(ConstKey::RewardsTimes);
  if (idx < 0 || static_cast<std::size_t>(idx) >= m.size()) return std::nullopt;
  return m[static_cast<std::size_t>(idx)];
}

}  // namespace

const char* ItemDrawEnergy::ChestSprite(std::int32_t idx) {
  static constexpr std::array<const char*, 6> kChests = {
      "close_blue", "close_purple", "close_purple", "close_gold", "close_gold", "close_gold"};
  // Out-of-range indices take the nearest end: -1 gives "close_blue" and 9 gives "close_gold".
  return kChests[static_cast<std::size_t>(std::clamp<std::int32_t>(idx, 0, 5))];
}

ItemDrawEnergy::ItemDrawEnergy() = default;
ItemDrawEnergy::~ItemDrawEnergy() = default;

ItemDrawEnergy* ItemDrawEnergy::Build(engine::GameObject& go) {
  auto* bar = go.AddComponent<ItemDrawEnergy>();
  engine::Transform* t = go.transform();
  // The bar: its track, the filled image and the count.
  engine::RectTransform* track = layout::Node("Progress", t, {-80.f, 0.f}, {kBarWidth, 40.f});
  track->gameObject()->AddComponent<engine::Image>()->SetColor(layout::kTrackColor);
  bar->ImgProgress = layout::AddMark("ImgProgress", track, {}, {kBarWidth, 40.f});
  bar->ImgProgress->SetColor(layout::kFillColor);
  bar->ImgProgress->type = engine::Image::Type::Filled;
  bar->TextProgress = layout::AddText("TextProgress", track, {}, {kBarWidth, 40.f}, "", 30);

  // The chest template: a button holding the closed and open pictures under its animated
  // effect, and the ready effect "openAction".
  engine::Button* box = layout::AddButton("BtnBox1", track, {}, {140.f, 140.f});
  // Alpha 0 makes the button's own image invisible, leaving only the chest pictures to be seen.
  box->GetComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.f});
  engine::Transform* effect = layout::Node("allAction", box->transform(), {}, {140.f, 140.f});
  effect = layout::Node("Effect_baoxiang_01", effect, {}, {140.f, 140.f});
  effect = layout::Node("01", effect, {}, {140.f, 140.f});
  auto* animator = effect->gameObject()->AddComponent<engine::Animator>();
  animator->SetController(layout::TriggeredController("TavernChest", "Ready", true, "Open", 0.5f));
  engine::Transform* pictures = layout::Node("box", effect, {}, {140.f, 140.f});
  layout::AddMark("boxClose", pictures, {}, {140.f, 140.f});
  layout::AddMark("boxOpen", pictures, {}, {140.f, 140.f});
  layout::AddMark("openAction", box->transform(), {}, {180.f, 180.f});
  bar->BtnBox1 = box;

  // The chest's reward tip.
  engine::RectTransform* tip = layout::Node("ItemBoxTip", t, {300.f, 150.f}, {300.f, 160.f});
  layout::AddMark("Back", tip, {}, {300.f, 160.f})->SetColor(layout::kStripColor);
  layout::AddMark("ItemIcon", tip, {-90.f, 0.f}, {96.f, 96.f});
  layout::AddText("TextCnt", tip, {60.f, 30.f}, {160.f, 44.f}, "", 30);
  layout::AddText("TextDesc", tip, {60.f, -30.f}, {160.f, 44.f}, "", 26);
  bar->ItemBoxTip = tip->gameObject();

  bar->LeftCardTipsBtn = layout::AddTextButton("LeftCardTipsBtn", t, {-470.f, 0.f}, "i");
  bar->LeftCardTipsBtn->rectTransform()->SetSizeDelta({80.f, 80.f});
  engine::RectTransform* info = layout::Node("LeftCardTips", t, {-200.f, 160.f}, {600.f, 200.f});
  layout::AddMark("Back", info, {}, {600.f, 200.f})->SetColor(layout::kStripColor);
  layout::AddLocalizedText("Text", info, {}, {580.f, 180.f}, "UITavern/LeftCardTips", "", 26);
  bar->LeftCardTips = info->gameObject();
  // The handle lets the callback notice that the bar is gone; a raw pointer would dangle.
  UIHelp::OnBtnClick(bar->LeftCardTipsBtn.Get(), [h = engine::Handle<ItemDrawEnergy>(bar)] {
    if (!h || !h->LeftCardTips) return;
    // Records the frame so that a HideTip call during the same press does not close the tip at
    // once.
    h->tipFrame_ = engine::Time::frameCount();
    h->LeftCardTips->SetActive(true);
  });
  // Both tips were just built visible, so they are put away before the bar is first shown.
  bar->HideTip();
  return bar;
}

void ItemDrawEnergy::Awake() {
  loader_ = engine::ResLoader::Allocate();
  // The listener captures `this` and is registered under it as the key; OnDestroy removes it with
  // the same key, or a later event would call into a destroyed bar.
  EventListenerManager::Instance().AddEventListener(ListenerType::OnTavernExpChange, this,
                                                    [this] { UpdateExp(); });
}

void ItemDrawEnergy::Start() {
  // First active: shows the experience unless a draw already did.
  if (!refreshed_) UpdateExp();
}

void ItemDrawEnergy::OnDestroy() {
  EventListenerManager::Instance().RemoveEventListener(this);
  if (loader_) loader_->ReleaseAllRes();
}

void ItemDrawEnergy::Init() { HideTip(); }

// A tip opened in frame 120 survives a call in frame 120 and is hidden by one in frame 121. The
// early return covers both tips, whichever was opened.
void ItemDrawEnergy::HideTip() {
  // A tip shown by the press being handled stays.
  if (tipFrame_ == engine::Time::frameCount()) return;
  if (ItemBoxTip) ItemBoxTip->SetActive(false);
  if (LeftCardTips) LeftCardTips->SetActive(false);
}

// Null until UpdateExp has made the clone.
engine::GameObject* ItemDrawEnergy::Chest() const {
  return boxList.empty() ? nullptr : boxList.front().Get();
}

void ItemDrawEnergy::UpdateExp() {
  // Tells Start that the bar is already filled, so it does not repeat the work.
  refreshed_ = true;
  TavernData& tavern = GameDataMgr::Instance().TavernData();
  const std::int32_t idx = tavern.SelfBoxIdx();
  const std::optional<std::int32_t> milestone = Milestone(idx);
  // A missing milestone becomes 0, which further down means an empty bar and no ready effect.
  _maxExp = static_cast<float>(milestone.value_or(0));
  _exp = static_cast<float>(tavern.TavernExp());
  if (ImgProgress) {
    // A missing or empty milestone fills nothing (the tables' check reports it).
    ImgProgress->SetFillAmount(_maxExp > 0.f ? std::min(_exp / _maxExp, 1.f) : 0.f);
  }
  if (TextProgress)
    TextProgress->SetText(std::to_string(static_cast<std::int64_t>(_exp)) + "/" +
                          std::to_string(static_cast<std::int64_t>(_maxExp)));
  if (!BtnBox1) return;

  engine::RectTransform* template_ = dynamic_cast<engine::RectTransform*>(BtnBox1->transform());
  engine::RectTransform* track =
      template_ ? dynamic_cast<engine::RectTransform*>(template_->parent()) : nullptr;
  // Without a track there is nowhere to place the chest; the bar and its text are already up to
  // date by now.
  if (!track) return;
  // One clone is kept and reused; a new one is made only on the first refresh or when the old
  // object no longer exists.
  if (boxList.empty() || !boxList.front()) {
    boxList.clear();
    boxList.push_back(engine::Instantiate(BtnBox1->gameObject(), track));
  }
  engine::GameObject* chest = boxList.front().Get();
  if (!chest) return;

  engine::GameObject* closed = Child(chest, kClosedPath);
  if (closed) closed->SetActive(false);
  if (engine::GameObject* open = Child(chest, kOpenPath)) open->SetActive(false);
  engine::GameObject* ready = Child(chest, kReadyPath);
  if (ready) ready->SetActive(false);
  engine::GameObject* effect = Child(chest, kEffectPath);
  engine::Animator* animator = effect ? effect->GetComponent<engine::Animator>() : nullptr;
  // The clone is reused, so the effect goes back to rest first: animator off, then scale and
  // rotation reset, clearing any pose a previous ready animation left.
  if (animator) animator->SetEnabled(false);
  if (effect) {
    effect->transform()->SetLocalScale(engine::Vector3::one());
    effect->transform()->SetLocalRotation(engine::Quaternion::identity());
  }
  if (auto* picture = closed ? closed->GetComponent<engine::Image>() : nullptr)
    picture->SetSprite(ShopManager::Instance().GetPricIconSprite(ChestSprite(idx)));
  // The ready effect also requires a positive milestone, matching the check in openBtnBox, so a
  // chest that cannot be opened does not invite a click.
  if (tavern.GetBoxState(idx) == BoxState::Meet && _maxExp > 0.f) {
    if (ready) ready->SetActive(true);
    if (animator) {
      animator->SetEnabled(true);
      animator->Restart();
    }
  }
  if (closed) closed->SetActive(true);

  // The template is switched off at the end of this method, so a clone made on a later refresh
  // would start inactive without this.
  chest->SetActive(true);
  chest->transform()->SetParent(track, false);
  chest->transform()->SetLocalScale(engine::Vector3::one());
  chest->transform()->SetLocalPosition(engine::Vector3::zero());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(chest->transform()))
    rect->SetAnchoredPosition({track->anchoredPosition().x + track->rect().width, kChestY});
  // The click carries the index computed in this refresh, so it has to be bound again whenever the
  // current chest changes.
  UIHelp::OnBtnClick(chest->GetComponent<engine::Button>(),
                     [h = engine::Handle<ItemDrawEnergy>(this), idx] {
                       if (h) h->openBtnBox(idx);
                     });
  // The template stays hidden and serves only as the source for clones.
  BtnBox1->gameObject()->SetActive(false);
}

void ItemDrawEnergy::openBtnBox(std::int32_t idx) {
  EventMgr::Instance().Trigger(ListenerType::OnUpdateTavernRedTips);
  GameDataMgr& data = GameDataMgr::Instance();
  TavernData& tavern = data.TavernData();
  // A chest that is not ready to open shows what it holds and changes no data.
  if (tavern.GetBoxState(idx) != BoxState::Meet) {
    ShowBoxTip(idx);
    return;
  }
  const std::optional<std::int32_t> milestone = Milestone(idx);
  // The reward is parsed before anything is granted, so an unreadable entry stops the opening with
  // the player's data untouched.
  const std::optional<DrawConfigCheck::Reward> reward =
      DrawConfigCheck::ParseReward(tavern.GetBoxRewardId(idx));
  if (!milestone || *milestone <= 0 || !reward) {
    // A milestone of 0 would open chests for nothing, over and over.
    engine::Log::Error("[ItemDrawEnergy] chest " + std::to_string(idx) +
                       " cannot open: its milestone or reward is unfit");
    return;
  }
  {
    // The reward and the chest's progress in one write.
    GameDataMgr::SaveScope action;
    // Both changes belong inside this block; the scope ends before the log, the event and the
    // refresh that follow.
    data.ItemListData().AddItemNum(reward->itemId, reward->count, true, false);
    tavern.AddOpenBox(idx);
  }
  LogScreenEvent("claimDrawBox", {{"level", std::to_string(data.PlayerData().Stage())},
                                  {"treasureBox", std::to_string(reward->itemId)}});
  // Sent a second time because opening the chest has changed the state the red tips depend on.
  EventMgr::Instance().Trigger(ListenerType::OnUpdateTavernRedTips);
  UpdateExp();
}

void ItemDrawEnergy::ShowBoxTip(std::int32_t idx) {
  if (!ItemBoxTip) return;
  tipFrame_ = engine::Time::frameCount();
  ItemBoxTip->SetActive(true);
  const std::string text = GameDataMgr::Instance().TavernData().GetBoxRewardId(idx);
  // The reward text is an item id and a count: "12:5" gives id "12" and the label "x5". Without a
  // colon the whole text is taken as the id and the count stays empty.
  const std::size_t colon = text.find(':');
  const std::string id = text.substr(0, colon);
  const std::string count = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  engine::GameObject* tip = ItemBoxTip.Get();
  if (auto* cnt = Child(tip, "TextCnt")) {
    if (auto* label = cnt->GetComponent<engine::Text>()) label->SetText("x" + count);
  }
  std::int32_t itemId = 0;
  // An id that is not a number leaves the row null, and the description is then set to an empty
  // text.
  const auto* row = StringExt::TryParseInt32(id, itemId)
                        ? EntityData_ItemCfgMgr::Instance().GetDataById(itemId)
                        : nullptr;
  if (auto* desc = Child(tip, "TextDesc")) {
    if (auto* label = desc->GetComponent<engine::Text>())
      label->SetText(row ? engine::LocalizationManager::GetTranslation(row->Name, "") : "");
  }
  if (auto* icon = Child(tip, "ItemIcon")) {
    if (auto* image = icon->GetComponent<engine::Image>(); image && row && !row->Icon.empty())
      image->SetSprite(loader_.get(), row->Icon);
  }
}

}  // namespace game

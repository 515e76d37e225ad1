/*
 * Builds and drives the battle pass screen: reward list, season countdown, level bar, special
 * reward badge and premium offer. Register lays out the objects, OnInit binds the buttons, and
 * OnShow subscribes to events and calls InitBattlePassPanel, which reads the pass data and fills
 * the screen. ScrollLocate then moves the list to the level that matters, while OnScrollMove picks
 * the badge's reward. The last level seen is kept in the shared pass data, so it outlasts the
 * screen. Many children are found by path, so names in the layout functions and in the lookups
 * must agree.
 */
#include "ui/home/UIBattlePass.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/BattlePassData.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/input/Input.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UITweens.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/GridScroller.h"
#include "foundation/ListenerType.h"
#include "foundation/NumberUtil.h"
#include "foundation/TimeTool.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainBattlePass.h"
#include "ui/home/UiBattlePassItem.h"

namespace game {
namespace {

// InvokeRepeating and CancelInvoke are paired by this name; with two different names the countdown
// could not be stopped.
constexpr const char* kTimeCountDown = "TimeCountDown";
constexpr engine::Vector2 kListSize{UiBattlePassItem::kSize.x, 1240.f};
constexpr float kBadgeSpeed = 700.f;  // units per second
// At kBadgeSpeed the badge covers these 260 units in about 0.37 seconds.
constexpr float kBadgeUp = 260.f;
// Frames are made for qualities 1 to 4; an item of another quality shows its detail without a
// frame.
constexpr int kQualityFrames = 4;

using engine::LocalizationManager;

std::string Tr(const char* key, const char* fallback) {
  return LocalizationManager::GetTranslation(key, fallback);
}

// Null is accepted, so the result of a Find can be passed in directly.
void SetShown(engine::Transform* t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}
void ShowChild(const engine::Component* c, const char* path, bool shown) {
  if (c) SetShown(c->transform()->Find(path), shown);
}
// Goes from the component to the child at the path and on to its Text. A missing link gives null,
// which SetText below ignores, so callers can chain the two without checks.
engine::Text* TextAt(const engine::Component* c, const std::string& path) {
  engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}
void SetText(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

// A price as a plain decimal number ("9.99", "10").
std::string PriceText(float v) {
  std::array<char, 32> buf{};
  // Without a precision the shortest digits that read back as the same float are written, so 9.99f
  // gives "9.99" and not its long binary expansion. A number that does not fit the 32 characters
  // gives "0".
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
  std::string s = ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
  // Zeros are stripped only behind a decimal point; without this test "10" would turn into "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// Scales `t` from half its size to full with an overshoot.
void PopIn(engine::Transform* t, float seconds) {
  if (!t) return;
  engine::Handle<engine::Transform> h(t);
  // An earlier pop may still be running on the same object and would fight over the scale.
  engine::DOKill(h);
  t->SetLocalScale(engine::Vector3::one() * 0.5f);
  engine::DOScale(h, 1.f, seconds).SetEase(engine::Ease::OutBack);
}

// ---- layout ----

engine::RectTransform* MakeList(UIBattlePass& panel, engine::Transform* parent) {
  const layout::VerticalList list =
      layout::AddVerticalList(parent, {0.f, -200.f}, kListSize, UIBattlePass::ItemHeight);
  // The scroll handles stored here are what the rest of the screen works with: Scroller finds the
  // list component through ScrollPanel, and the scrolling code moves Content.
  panel.ScrollPanel = list.scroll;
  panel.Content = list.content;
  return list.view;
}

void MakeTitle(UIBattlePass& panel, engine::Transform* r) {
  engine::RectTransform* title = layout::Node("TitleRoot", r, {0.f, 700.f}, {1080.f, 420.f});
  engine::Transform* t = title;
  panel.SeasonName = layout::AddText("SeasonName", t, {0.f, 160.f}, {600.f, 70.f},
                                     Tr("UiBattlePass/Title", "Battle Pass"), 48);
  panel.SeasonNum = layout::AddText("SeasonNum", t, {0.f, 90.f}, {600.f, 60.f}, "", 36);
  panel.TimeLeft = layout::AddText("TimeLeft", t, {0.f, 30.f}, {700.f, 50.f}, "", 30);
  panel.NextSeasonTime = layout::AddText("NextSeasonTime", t, {0.f, -10.f}, {700.f, 40.f}, "", 24);
  panel.BtnBack = layout::AddButton("BtnBack", t, {-460.f, 160.f}, {110.f, 90.f});
  layout::AddLabel(panel.BtnBack.Get(), "", "<");

  panel.BtnBuy = layout::AddButton("BtnBuy", t, {400.f, 60.f}, {200.f, 120.f}, layout::kGoColor);
  engine::Transform* buy = panel.BtnBuy->transform();
  // "Mark" and "Icon" share one place and size; InitBattlePassPanel shows one of them, depending
  // on whether the premium track is owned. The caption hangs under "Icon" and so disappears with
  // it.
  layout::AddMark("Mark", buy, {}, {200.f, 120.f})->SetColor(layout::kFillColor);
  engine::Image* icon = layout::AddMark("Icon", buy, {}, {200.f, 120.f});
  icon->SetColor(layout::kGoColor);
  layout::AddText("Text", icon->transform(), {}, {200.f, 120.f},
                  Tr("UiBattlePass/Premium", "Premium"), 30);
  layout::AddRedDot("ReceiveMark", buy, {90.f, 50.f});

  panel.LevelText = layout::AddText("LevelText", t, {-440.f, -120.f}, {120.f, 120.f}, "1", 56);
  panel.ProcessBar = layout::AddSlider("ProcessBar", t, {60.f, -120.f}, {800.f, 40.f});
  engine::Transform* bar = panel.ProcessBar->transform();
  engine::RectTransform* ticks = layout::Node("lineRoot", bar, {}, {800.f, 40.f});
  // The tick template: child 0, cloned as the level needs.
  engine::Image* tick = layout::AddMark("Line", ticks, {}, {3.f, 40.f});
  engine::RectTransform* rt = tick->rectTransform();
  // Both anchors sit at the middle of the bar's left edge, so a tick's x position counts from the
  // start of the bar.
  rt->SetAnchorMin({0.f, 0.5f});
  rt->SetAnchorMax({0.f, 0.5f});
  tick->SetColor(layout::kStripColor);
  layout::AddText("ProcessText", bar, {}, {400.f, 40.f}, "", 26);
}

void MakeBadge(UIBattlePass& panel, engine::Transform* r) {
  // The badge rises above the list's lower edge; at y 0 it is tucked under the edge.
  engine::RectTransform* dock = layout::Node("SpDock", r, {0.f, -1000.f}, {300.f, 300.f});
  // The badge moves in the dock's local space, so its y runs between 0 and kBadgeUp wherever the
  // dock stands.
  panel.SpValue = layout::AddButton("SpValue", dock, {}, {220.f, 220.f}, layout::kFillColor);
  engine::RectTransform* item = layout::Node("Item_1", panel.SpValue->transform(), {}, {180, 180});
  layout::AddMark("Icon", item, {}, {160.f, 160.f});
}

void MakeDetail(UIBattlePass& panel, engine::Transform* r) {
  // The detail lets taps through to the rows under it: it stays up until the screen closes.
  engine::Image* box = layout::AddMark("ItemContent", r, {}, {460.f, 260.f});
  box->SetColor(layout::kDimColor);
  engine::Transform* b = box->transform();
  layout::AddMark("Pointer", b, {0.f, 107.f}, {40.f, 40.f});
  // The frames start hidden; ShowItemContent turns on the one that matches the item's type and
  // quality. Their names end in the quality number, which is how they are found again.
  for (int q = 1; q <= kQualityFrames; ++q) {
    layout::AddMark("SoldierBack_" + std::to_string(q), b, {}, {460.f, 260.f})
        ->gameObject()
        ->SetActive(false);
    layout::AddMark("HeroBack_" + std::to_string(q), b, {}, {460.f, 260.f})
        ->gameObject()
        ->SetActive(false);
  }
  layout::AddText("ItemName", b, {}, {420.f, 80.f}, "", 30);
  layout::AddText("HeroDesc", b, {}, {420.f, 220.f}, "", 24);
  box->gameObject()->SetActive(false);
  panel.ItemContent = box->rectTransform();
}

void MakeOffer(UIBattlePass& panel, engine::Transform* r) {
  engine::Image* back = layout::AddImage("BuyVipPanel", r, {}, {1080.f, 1920.f});
  back->SetColor(layout::kDimColor);
  engine::Image* root = layout::AddImage("Root", back->transform(), {}, {900.f, 1300.f});
  root->SetColor(layout::kTrackColor);
  // This nesting makes up the path "Root/Effect/Root/all/" that OpenBuyVip searches from the
  // panel. Renaming one of these levels would leave its lookups without a result.
  engine::Transform* all =
      layout::Node("all", layout::Node("Root", layout::Node("Effect", root->transform())));
  layout::AddText("Text", layout::Node("title_big", all, {0.f, 420.f}, {800.f, 80.f}), {},
                  {800.f, 80.f}, "", 44);
  layout::AddImage("cankao_Card", all, {0.f, 200.f}, {300.f, 300.f});
  for (int k = 1; k <= UIBattlePass::kCounters; ++k) {
    // Names count from 1 while the totals in OpenBuyVip count from 0, so total 0 goes to
    // "title_1". The lines are 60 apart: the first lies at y -40, the second at -100.
    engine::RectTransform* line =
        layout::Node("title_" + std::to_string(k), all, {0.f, 20.f - 60.f * k}, {600.f, 56.f});
    layout::AddText("Text", line, {}, {600.f, 56.f}, "x0", 30);
  }
  engine::Transform* box = root->transform();
  panel.SeasonRewardTip = layout::AddText("SeasonRewardTip", box, {0.f, 560.f}, {800.f, 60.f});
  panel.PassLeftTime = layout::AddText("PassLeftTime", box, {0.f, -470.f}, {800.f, 50.f});
  panel.BtnCloseVip = layout::AddButton("BtnCloseVip", box, {400.f, 600.f}, {90.f, 90.f});
  layout::AddLabel(panel.BtnCloseVip.Get(), "", "X");
  panel.BtnBuyVip =
      layout::AddButton("BtnBuyVip", box, {0.f, -570.f}, {360.f, 120.f}, layout::kGoColor);
  layout::AddLabel(panel.BtnBuyVip.Get(), "", "");
  back->gameObject()->SetActive(false);
  panel.BuyVipPanel = back->rectTransform();
}

}  // namespace

// ---- registration ----

void UIBattlePass::Register() {
  engine::UIManager::Register<UIBattlePass>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIBattlePass& panel) {
        engine::Transform* r = root.transform();
        layout::AddImage("BgMask", r, {}, {1080.f, 1920.f})->SetColor(layout::kDimColor);
        MakeTitle(panel, r);
        engine::RectTransform* items = layout::Node("ItemPanel", r, {}, {1080.f, 1920.f});
        engine::RectTransform* view = MakeList(panel, items);
        layout::AddMark("GoldChest", items, {420.f, 460.f}, {120.f, 120.f});
        // The row template stays hidden outside the list.
        UiBattlePassItem* row = UiBattlePassItem::Build("ItemTemplate", items);
        row->gameObject()->SetActive(false);
        // The list clones this template, and InitRewardItem expects the UiBattlePassItem on each
        // clone, so the template must be set before the list is first filled.
        view->gameObject()->GetComponent<GridScroller>()->_itemPrefab = row->transform();
        MakeBadge(panel, r);
        MakeDetail(panel, r);
        MakeOffer(panel, r);
      });
}

std::shared_ptr<engine::UIPanelData> UIBattlePass::CreateDefaultData() const {
  return std::make_shared<UIBattlePassData>();
}

BattlePassData& UIBattlePass::Pass() { return GameDataMgr::Instance().BattlePassData(); }

// Gives null when the scroll view or its list component is missing; callers test for it.
GridScroller* UIBattlePass::Scroller() const {
  return ScrollPanel ? ScrollPanel->gameObject()->GetComponent<GridScroller>() : nullptr;
}

// ---- life ----

void UIBattlePass::OnInit(engine::UIPanelData*) {
  engine::Handle<UIBattlePass> self(this);
  // Buttons are bound through a handle and a member pointer, so a click that arrives after the
  // panel is gone does nothing.
  auto bind = [self](engine::Button* b, void (UIBattlePass::*fn)()) {
    UIHelp::OnBtnClick(b, [self, fn] {
      if (self) (self.Get()->*fn)();
    });
  };
  bind(BtnBack.Get(), &UIBattlePass::OnBtnClose);
  bind(SpValue.Get(), &UIBattlePass::OnClickSpItem);
  bind(BtnBuy.Get(), &UIBattlePass::OpenBuyVip);
  bind(BtnBuyVip.Get(), &UIBattlePass::OnBtnBuyVip);
  bind(BtnCloseVip.Get(), &UIBattlePass::OnBtnCloseVip);
}

void UIBattlePass::OnShow() {
  auto& bus = EventListenerManager::Instance();
  // Earlier subscriptions are dropped first because closing does not remove them; otherwise a
  // second showing would handle each event twice.
  bus.RemoveEventListener(this);
  bus.AddEventListener(ListenerType::OnAddBattlePassExp, this,
                       [this](const EventArgs&) { OnAddBattlePassExp(); });
  bus.AddEventListener(ListenerType::OnGetBattlePassItem, this, [this](const EventArgs& a) {
    OnGetBattlePassItem(static_cast<std::int32_t>(a.GetInteger(0).value_or(0)));
  });
  bus.AddEventListener(ListenerType::OnBuyBattlePassVip, this,
                       [this](const EventArgs&) { OnBuyVip(); });
  if (!resLoader) resLoader = engine::ResLoader::Allocate();
  // The list starts from its top, and ScrollLocate animates away from there.
  if (ScrollPanel) ScrollPanel->SetNormalizedPosition({1.f, 1.f});
  const engine::RectTransform* viewport = ScrollPanel ? ScrollPanel->viewport.Get() : nullptr;
  // The number of rows that fit the viewport, with its fraction: a height of 1000 and rows of 160
  // give 6.25. OnScrollMove needs it, so it is set before the first call.
  itemCount = viewport ? viewport->rect().height / ItemHeight : 0.f;
  InitBattlePassPanel();
  if (ScrollPanel) {
    // The panel can be shown again with a listener still attached; removing that one keeps a
    // single call per scroll step.
    if (scrollListener_) ScrollPanel->onValueChanged.RemoveListener(scrollListener_);
    engine::Handle<UIBattlePass> self(this);
    scrollListener_ = ScrollPanel->onValueChanged.AddListener([self](engine::Vector2 p) {
      if (self) self->OnScrollMove(p);
    });
  }
  // Sets the badge before the player has scrolled. The empty argument does no harm, as
  // OnScrollMove reads the content's own position.
  OnScrollMove({});
}

void UIBattlePass::OnClose() {
  if (ScrollPanel && scrollListener_) ScrollPanel->onValueChanged.RemoveListener(scrollListener_);
  scrollListener_ = 0;
  if (SpValue) {
    // The badge goes back under the edge and curShowLevel to 0 together. If the level were kept,
    // ShowSpItem would take the badge for already shown at the next opening and leave it tucked
    // away.
    engine::Transform* t = SpValue->transform();
    engine::DOKill(engine::Handle<engine::Transform>(t));
    t->SetLocalPosition({t->localPosition().x, 0.f, 0.f});
  }
  curShowLevel = 0;
  CancelInvoke(kTimeCountDown);
  // The loader goes with the showing that used it; OnShow allocates a new one when it finds none.
  if (resLoader) resLoader->ReleaseAllRes();
  resLoader.reset();
}

void UIBattlePass::OnDestroy() {
  // The event callbacks hold a plain this pointer, so they have to be removed before the panel is
  // gone.
  EventListenerManager::Instance().RemoveEventListener(this);
  UIPanel::OnDestroy();
}

void UIBattlePass::OnBtnClose() {
  CancelInvoke(kTimeCountDown);
  if (GridScroller* list = Scroller()) list->Clear();
  SetShown(ItemContent.Get(), false);
  CloseSelf();
  // Closing counts the level-ups as seen, even when the scroll that would have recorded this on
  // completion was cut short.
  BattlePassData& pass = Pass();
  pass.lastLevel = pass.Level;
}

// ---- filling ----

void UIBattlePass::InitBattlePassPanel() {
  BattlePassData& pass = Pass();
  // Has to be read before the clamp below, which can raise a last level of 0: at level 5 it
  // becomes 2. A last level of 2 at level 10 becomes 7.
  isNew = pass.lastLevel == 0 && pass.GetAvailableLv() == 1;
  // At most three level-ups are replayed.
  pass.lastLevel = std::clamp(pass.lastLevel, pass.Level - 3, pass.Level);
  if (pass.IsVIP) ShowChild(BtnBuy.Get(), "ReceiveMark", false);

  // The items first: reading them starts a season that has begun since the pass last looked.
  std::vector<std::shared_ptr<BattlePassItem>> items = pass.GetBattlePassItems();

  const EntityData_BattlePassCfg* season = pass.seasonData;
  IsFinish = pass.IsSeasonFinish();
  // With no season both values stay zero, and the first countdown then finds a negative time left
  // and shows the season as ended. A start time that cannot be parsed falls back to the epoch with
  // the same effect.
  seasonStartTime = {};
  seasonTotleTime = 0;
  if (season) {
    seasonStartTime = IsFinish ? pass.GetNextStartTime()
                               : BattlePassData::ParseStartTime(season->StartTime)
                                     .value_or(std::chrono::sys_seconds{});
    // Duration is in days: 30 gives 2592000 seconds. Widening before the multiplication keeps it
    // from overflowing 32 bits.
    seasonTotleTime = static_cast<std::int64_t>(season->Duration) * 86400;
  }
  SetText(SeasonNum.Get(), season ? LocalizationManager::GetTranslationFormatOr(
                                        "UiBattlePass/SeasonNum", "Season {0}", season->ID)
                                  : std::string());
  // This method also runs after a purchase, when the timer is already going; without the cancel a
  // second one would start beside it.
  CancelInvoke(kTimeCountDown);
  if (IsFinish) {
    ShowSeasonEnded();
  } else {
    engine::Handle<UIBattlePass> self(this);
    InvokeRepeating(kTimeCountDown, 1.f, 1.f, [self] {
      if (self) self->TimeCountDown();
    });
    // The timer's first tick comes after a second, so the texts are filled at once here.
    TimeCountDown();
  }

  ShowChild(BtnBuy.Get(), "Mark", pass.IsVIP);
  ShowChild(BtnBuy.Get(), "Icon", !pass.IsVIP);

  listBattlePassItem.clear();
  // The empty entry at the front moves the items up by one, so that the index of an entry is its
  // level.
  listBattlePassItem.push_back(nullptr);
  listBattlePassItem.insert(listBattlePassItem.end(), items.begin(), items.end());
  // Collects the special levels whose IsReceive2 is still unset, in list order. OnScrollMove takes
  // the first one below the view, OpenBuyVip the last one.
  spItemIndex.clear();
  for (const auto& item : items)
    if (item->isSpItem && !item->IsReceive2) spItemIndex.push_back(item->level);
  availableLv = pass.GetAvailableLv();

  // After a level-up the list opens around the current level, otherwise around the available one
  // if there is one. Starting five rows earlier gives row 3 for level 8, and row 0 for level 4
  // thanks to the lower bound.
  const std::int32_t start =
      pass.lastLevel < pass.Level || availableLv == 0 ? pass.Level : availableLv;
  if (GridScroller* list = Scroller()) {
    engine::Handle<UIBattlePass> self(this);
    list->Init(
        [self](engine::Transform* cell, int index) {
          if (self) self->InitRewardItem(cell, index);
        },
        static_cast<int>(listBattlePassItem.size()), std::max(0, start - 5));
  }
  SetLevelBar(pass.Exp, pass.Level, pass.GetNextLvExp(-1));
  // Comes after the list is filled, since it measures the content's height and uses availableLv.
  ScrollLocate();
}

void UIBattlePass::InitRewardItem(engine::Transform* cell, int index) {
  if (!cell || index < 0 || index >= static_cast<int>(listBattlePassItem.size())) return;
  auto* row = cell->gameObject()->GetComponent<UiBattlePassItem>();
  if (!row) {
    engine::Log::Error("[UIBattlePass] a list cell without its row");
    return;
  }
  // Index 0 hands over the null entry from the front of the list, so InitItem has to accept a null
  // item.
  row->InitItem(listBattlePassItem[static_cast<std::size_t>(index)], availableLv, this);
}

// ---- season countdown ----

std::string UIBattlePass::TimeText(std::int64_t s) {
  // Each unit is the remainder of the larger one, and leftover seconds are dropped: 93784 seconds
  // give 1 day, 2 hours and 3 minutes.
  return LocalizationManager::GetTranslationFormatOr("Time/DaysHoursMins", "{0}d {1}h {2}m",
                                                     s / 86400, s % 86400 / 3600, s % 3600 / 60);
}

void UIBattlePass::ShowSeasonEnded() {
  const std::string ended =
      LocalizationManager::GetTranslation("UiBattlePass/SeasonEnded", "Season ended");
  // The title and the premium offer have a time text each, and both must change together because
  // the offer can be open when the season ends.
  SetText(TimeLeft.Get(), ended);
  SetText(PassLeftTime.Get(), ended);
}

void UIBattlePass::TimeCountDown() {
  // The time left decides: a season past its end shows as ended, never as a negative time.
  const std::int64_t elapsed = (TimeTool::GetUTCNow() - seasonStartTime).count();
  const std::int64_t left = seasonTotleTime - elapsed;
  // Zero seconds left still counts as running; the season ends on the first negative value.
  // IsFinish is stored so that OpenBuyVip refuses from then on, and the timer is no longer needed.
  if (IsFinish || left < 0) {
    IsFinish = true;
    ShowSeasonEnded();
    CancelInvoke(kTimeCountDown);
    return;
  }
  const std::string text = TimeText(left);
  SetText(TimeLeft.Get(), LocalizationManager::GetTranslationFormatOr("UiBattlePass/EndTime",
                                                                      "Ends in: {0}", text));
  SetText(PassLeftTime.Get(),
          LocalizationManager::GetTranslationFormatOr("UiBattlePass/BattlePassValidity",
                                                      "Battle Pass validity: {0}", text));
}

// ---- level bar ----

void UIBattlePass::SetLevelBar(std::int32_t exp, std::int32_t level, std::int32_t maxExp) {
  if (!ProcessBar) return;
  engine::Transform* bar = ProcessBar->transform();
  UIMainBattlePass::LayTicks(bar->Find("lineRoot"), maxExp);
  engine::Text* progress = TextAt(ProcessBar.Get(), "ProcessText");
  const BattlePassData& pass = Pass();
  // Below the maximum the label shows the level being worked towards: level 4 with 30 of 120
  // experience reads "5" and "30/120" with the bar at 0.25. At the maximum the bar is full and the
  // label shows MaxLevel itself.
  if (level < pass.MaxLevel) {
    SetText(LevelText.Get(), std::to_string(level + 1));
    SetText(progress, std::to_string(exp) + "/" + std::to_string(maxExp));
    // A level that needs no experience gives an empty bar instead of a division by zero.
    ProcessBar->SetValue(maxExp > 0 ? static_cast<float>(exp) / static_cast<float>(maxExp) : 0.f);
  } else {
    ProcessBar->SetValue(1.f);
    SetText(progress, LocalizationManager::GetTranslation("UiBattlePass/Max", "MAX"));
    SetText(LevelText.Get(), std::to_string(pass.MaxLevel));
  }
}

// ---- scrolling ----

void UIBattlePass::ScrollLocate() {
  BattlePassData& pass = Pass();
  std::int32_t target = pass.Level;
  if (pass.lastLevel < pass.Level) {
    // Announces the first level not yet seen: with last level 7 and level 10 the event carries 8.
    EventListenerManager::Instance().Trigger(ListenerType::OnBattlePassLvUp,
                                             EventArgs::Of(pass.lastLevel + 1));
  } else if (availableLv > 0) {
    target = pass.GetAvailableLv();
  }
  if (!Content || !ScrollPanel) return;
  const engine::RectTransform* viewport = ScrollPanel->viewport.Get();
  // The distance the content can travel. A missing viewport makes it 0, which keeps the list at
  // its top.
  const float room =
      Content->rect().height - (viewport ? viewport->rect().height : Content->rect().height);
  // Places the target row 280 units below the top edge, within the list's limits. With rows 200
  // high, level 6 gives 1000 - 280 = 720, while level 2 would give -80 and stays at 0. Taking the
  // maximum last also covers a list shorter than its viewport, where the room is negative.
  const float y = std::max(0.f, std::min((target - 1) * ItemHeight - 280.f, room));
  // A second call, such as after a reward is taken, replaces the running scroll instead of
  // competing with it.
  engine::DOKill(engine::Handle<engine::Transform>(Content.Get()));
  engine::Handle<UIBattlePass> self(this);
  engine::DOAnchorPosY(Content.Get(), y, 0.5f).SetDelay(0.1f).OnComplete([self] {
    if (!self) return;
    BattlePassData& data = Pass();
    if (self->isNew) {
      // The wait before returning to the top grows by half a second per level gained: one level
      // gives 1 second, three give 2. It must be worked out before lastLevel is brought up to date
      // at the end.
      const float back = 0.5f + static_cast<float>(data.Level - data.lastLevel) * 0.5f;
      engine::Handle<engine::Transform> content(self->Content.Get());
      engine::DOAnchorPosY(self->Content.Get(), 0.f, 0.5f).SetDelay(back).OnStart([content] {
        // A player already scrolling keeps the list where the finger takes it.
        if (content && engine::Input::GetMouseButton(0)) engine::DOKill(content);
      });
      self->isNew = false;
    }
    // Written when the scroll has finished, so until then the level-ups still count as unseen.
    data.lastLevel = data.Level;
  });
}

void UIBattlePass::OnScrollMove(engine::Vector2) {
  if (!Content) return;
  const float y = Content->anchoredPosition().y;
  for (std::int32_t level : spItemIndex) {
    // True while the lower edge of that level's row lies below the visible part. With five rows in
    // view, level 10 keeps the badge until the content has moved six row heights. Levels come in
    // list order, so the first match is the nearest.
    if (y < (static_cast<float>(level) - itemCount + 1.f) * ItemHeight) {
      ShowSpItem(level);
      return;
    }
  }
  // No special row is left below the view, and 0 sends the badge under the edge.
  ShowSpItem(0);
}

void UIBattlePass::ShowSpItem(std::int32_t level) {
  // Scrolling calls this constantly; leaving early for the level already shown keeps the animation
  // from restarting at each step.
  if (level == curShowLevel || !SpValue) return;
  engine::Handle<engine::Transform> badge(SpValue->transform());
  // Also stops the completion step of an earlier change, which would otherwise raise the badge
  // again after it was sent down.
  engine::DOKill(badge);
  if (level == 0) {
    engine::DOLocalMoveY(badge, 0.f, kBadgeSpeed).SetSpeedBased();
    curShowLevel = 0;
    return;
  }
  curShowLevel = level;
  engine::Handle<UIBattlePass> self(this);
  // The badge dives first, changes its icon while it is tucked away and then rises, so the swap is
  // not seen.
  engine::DOLocalMoveY(badge, 0.f, kBadgeSpeed).SetSpeedBased().OnComplete([self, badge] {
    if (!self || !badge || !self->SpValue) return;
    // Makes the badge clickable again after OnClickSpItem switched it off.
    self->SpValue->SetInteractable(true);
    const auto index = static_cast<std::size_t>(self->curShowLevel);
    if (index < self->listBattlePassItem.size() && self->listBattlePassItem[index]) {
      const auto& pay = self->listBattlePassItem[index]->payItem;
      const auto* cfg =
          pay.empty() ? nullptr : EntityData_ItemCfgMgr::Instance().GetDataById(pay[0]);
      auto* icon = self->SpValue->transform()->Find("Item_1/Icon");
      auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
      if (image && cfg && !image->SetSprite(self->resLoader.get(), cfg->Icon))
        image->SetSprite(std::optional<engine::Sprite>{});
    }
    engine::DOLocalMoveY(badge, kBadgeUp, kBadgeSpeed).SetSpeedBased();
  });
}

void UIBattlePass::OnClickSpItem() {
  // Blocks repeated taps, which would stack further scrolls on the running one. The badge is
  // enabled again when ShowSpItem next brings up a reward.
  if (SpValue) SpValue->SetInteractable(false);
  if (curShowLevel == 0) return;
  ScrollToTargetLevel(curShowLevel);
}

void UIBattlePass::ScrollToTargetLevel(std::int32_t targetLv) {
  if (!Content || !ScrollPanel) return;
  // Remaining momentum from a swipe would pull against the tween.
  ScrollPanel->StopMovement();
  const float y = Content->anchoredPosition().y;
  // The number of rows by which the scroll stops short of the level, larger for the last level, so
  // that the list halts 0.7 rows earlier there.
  const float c = targetLv < Pass().MaxLevel ? 1.5f : 2.2f;
  // The move is relative, so the current y is subtracted to land on a fixed spot: for level 10
  // below the maximum that is 8.5 row heights, from wherever the list stood.
  engine::DOAnchorPosY(Content.Get(), (static_cast<float>(targetLv) - c) * ItemHeight - y, 0.6f)
      .SetRelative();
}

// ---- premium offer ----

int UIBattlePass::CountItemNum(std::int32_t id) {
  // Maps an item to its counter in the offer. Three currencies have fixed slots and the rest go by
  // quality; an unknown id or another quality shares slot 0. The highest slot is 6, so kCounters
  // must be at least 7, as OpenBuyVip indexes its totals without a check.
  if (id == ConstValue::ITEM_GEM) return 0;
  if (id == ConstValue::ITEM_MONEY) return 1;
  if (id == ConstValue::ITEM_HONOR) return 6;
  const EntityData_ItemCfg* row = EntityData_ItemCfgMgr::Instance().GetDataById(id);
  switch (row ? row->Quality : 0) {
    case 1:
      return 5;
    case 2:
      return 2;
    case 3:
      return 4;
    case 4:
      return 3;
    default:
      return 0;
  }
}

void UIBattlePass::OpenBuyVip() {
  BattlePassData& pass = Pass();
  if (pass.IsVIP) return;
  // The pass is asked as well as the stored flag, because the season may have ended since the last
  // countdown tick.
  if (IsFinish || pass.IsSeasonFinish()) {
    UIHelp::Toast("UiBattlePass/SeasonEnded");
    return;
  }
  if (!BuyVipPanel) return;
  BuyVipPanel->gameObject()->SetActive(true);
  PopIn(BuyVipPanel->transform()->Find("Root"), 0.2f);

  const std::string all = "Root/Effect/Root/all/";
  // The headline: the first premium item of the last special row.
  const EntityData_ItemCfg* head = nullptr;
  if (!spItemIndex.empty()) {
    const auto index = static_cast<std::size_t>(spItemIndex.back());
    if (index < listBattlePassItem.size() && listBattlePassItem[index] &&
        !listBattlePassItem[index]->payItem.empty())
      head = EntityData_ItemCfgMgr::Instance().GetDataById(listBattlePassItem[index]->payItem[0]);
  }
  SetText(TextAt(BuyVipPanel.Get(), all + "title_big/Text"),
          head ? LocalizationManager::GetTranslation(head->Name, head->Name) : std::string());
  // The card uses the item's icon name with "long_" in front. If there is no headline item or no
  // such sprite, the image is cleared so that no earlier picture remains.
  if (engine::Transform* card = BuyVipPanel->transform()->Find(all + "cankao_Card"))
    if (auto* image = card->gameObject()->GetComponent<engine::Image>())
      if (!head || !image->SetSprite(resLoader.get(), "long_" + head->Icon))
        image->SetSprite(std::optional<engine::Sprite>{});

  std::array<std::int64_t, kCounters> totals{};
  for (const auto& item : pass.GetBattlePassItems()) {
    const auto& pay = item->payItem;
    // payItem holds pairs of id and count, so {7, 5, 9, 20} adds 5 to the counter of item 7 and 20
    // to that of item 9. The second pair is read only from a list of exactly four numbers.
    if (pay.size() >= 2) totals[static_cast<std::size_t>(CountItemNum(pay[0]))] += pay[1];
    if (pay.size() == 4) totals[static_cast<std::size_t>(CountItemNum(pay[2]))] += pay[3];
  }
  for (int k = 0; k < kCounters; ++k)
    SetText(TextAt(BuyVipPanel.Get(), all + "title_" + std::to_string(k + 1) + "/Text"),
            "x" + NumberUtil::UnitFormat(totals[static_cast<std::size_t>(k)]));

  SetText(SeasonRewardTip.Get(),
          LocalizationManager::GetTranslationFormatOr("UiBattlePass/UnlockSeasonRewards",
                                                      "Unlock the premium rewards of season {0}",
                                                      pass.seasonData ? pass.seasonData->ID : 0));
  if (const auto* row = EntityData_IAPCfgMgr::Instance().GetDataByID(kPremiumProduct))
    SetText(TextAt(BtnBuyVip.Get(), "Text"), "$ " + PriceText(row->USPrice));
}

void UIBattlePass::OnBtnBuyVip() {
  BattlePassData& pass = Pass();
  // No payment for a season that is over, nor for a track already owned.
  if (pass.IsSeasonFinish()) {
    // The season can end while the offer is open, so the state is tested again at the tap and the
    // flag brought up to date.
    IsFinish = true;
    UIHelp::Toast("UiBattlePass/SeasonEnded");
    OnBtnCloseVip();
    return;
  }
  if (pass.IsVIP) {
    OnBtnCloseVip();
    return;
  }
  if (!EntityData_IAPCfgMgr::Instance().GetDataByID(kPremiumProduct)) {
    engine::Log::Error("[UIBattlePass] no in-app row for the premium track");
    return;
  }
  // The grant comes with the store's answer (the product grant raises "OnBuyBattlePassVip").
  UIHelp::PayForProduct(kPremiumProduct, nullptr, nullptr);
}

void UIBattlePass::OnBtnCloseVip() { SetShown(BuyVipPanel.Get(), false); }

void UIBattlePass::OnBuyVip() {
  ShowChild(BtnBuy.Get(), "Mark", true);
  ShowChild(BtnBuy.Get(), "Icon", false);
  SetShown(BuyVipPanel.Get(), false);
  if (engine::Transform* mark = BtnBuy ? BtnBuy->transform()->Find("ReceiveMark") : nullptr) {
    // An animation on the red dot is stopped before the dot is hidden.
    engine::DOKill(engine::Handle<engine::Transform>(mark));
    SetShown(mark, false);
  }
  // Refills the whole screen, so the rows are set up again from the pass data after the purchase.
  InitBattlePassPanel();
}

// ---- reward detail ----

void UIBattlePass::ShowItemContent(engine::Vector3 worldPosition, const EntityData_ItemCfg& cfg,
                                   std::int64_t num, int index) {
  if (!ItemContent) return;
  engine::Transform* box = ItemContent.Get();
  // One box serves all rewards: it is moved to the tapped place, and what an earlier item left
  // visible is reset below.
  box->gameObject()->SetActive(true);
  box->SetPosition(worldPosition);
  PopIn(box, 0.2f);
  if (engine::Transform* pointer = box->Find("Pointer")) {
    // The pointer sits left of the middle for index 1, right of it for index 2 and centred for
    // other values.
    const float x = index == 1 ? -122.f : index == 2 ? 122.f : 0.f;
    pointer->SetLocalPosition({x, 107.f, 0.f});
  }
  engine::Text* name = TextAt(ItemContent.Get(), "ItemName");
  engine::Text* desc = TextAt(ItemContent.Get(), "HeroDesc");
  SetShown(name ? name->transform() : nullptr, false);
  SetShown(desc ? desc->transform() : nullptr, false);
  // Types 5 and 3 get a coloured frame and a description without the amount; other items show the
  // amount and the name, such as "50 Gems".
  const bool soldier = cfg.Type == 5, hero = cfg.Type == 3;
  for (int q = 1; q <= kQualityFrames; ++q) {
    ShowChild(ItemContent.Get(), ("SoldierBack_" + std::to_string(q)).c_str(),
              soldier && cfg.Quality == q);
    ShowChild(ItemContent.Get(), ("HeroBack_" + std::to_string(q)).c_str(),
              hero && cfg.Quality == q);
  }
  if (soldier || hero) {
    std::string text = LocalizationManager::GetTranslation(cfg.Name, cfg.Name);
    const std::string more = LocalizationManager::GetTranslation(cfg.Desc);
    // The line break is added only when there is a description, so the text does not end in an
    // empty line.
    if (!more.empty()) text += "\n" + more;
    SetText(desc, text);
    SetShown(desc ? desc->transform() : nullptr, true);
  } else {
    SetText(name,
            std::to_string(num) + " " + LocalizationManager::GetTranslation(cfg.Name, cfg.Name));
    SetShown(name ? name->transform() : nullptr, true);
  }
}

// ---- refresh events ----

std::vector<UiBattlePassItem*> UIBattlePass::Rows() const {
  // Gathers the rows of the cells the list holds at the moment; the other levels get their state
  // from InitRewardItem when a cell is filled for them.
  std::vector<UiBattlePassItem*> rows;
  if (GridScroller* list = Scroller())
    for (const auto& [index, cell] : list->TranDict())
      if (auto* row = cell ? cell->gameObject()->GetComponent<UiBattlePassItem>() : nullptr)
        rows.push_back(row);
  return rows;
}

void UIBattlePass::UpdateList() {
  const BattlePassData& pass = Pass();
  for (UiBattlePassItem* row : Rows()) row->UpDateVipState(pass.Level, pass.IsVIP);
}

void UIBattlePass::OnAddBattlePassExp() {
  const BattlePassData& pass = Pass();
  // At the maximum level this number is one too high until SetLevelBar writes MaxLevel, so that
  // call has to come after it.
  SetText(LevelText.Get(), std::to_string(pass.Level + 1));
  for (UiBattlePassItem* row : Rows()) row->UpdateState(pass.Level);
  SetLevelBar(pass.Exp, pass.Level, pass.GetNextLvExp(-1));
}

void UIBattlePass::OnGetBattlePassItem(std::int32_t level) {
  // The level from the event decides whether ScrollLocate looks for a reward; 0 sends the list to
  // the current level. The target itself is asked from the pass again.
  availableLv = level;
  ScrollLocate();
}

}  // namespace game

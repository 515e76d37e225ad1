/*
 * Builds the bar's five toggles and turns their changes into page switches. SelectTab only
 * switches a toggle on; the toggle's listener then calls OnTabChanged, which updates the tab, has
 * ChangePage open and slide the page, and sets the top bar. The event handler and ShowHome go
 * through the same toggles, so the current-tab fields are written in ChangePage alone. The pages
 * are separate panels reached by name through UIManager, so hiding or closing the bar has to hide
 * or close them too.
 */
#include "ui/home/UIMainTab.h"

#include "engine/audio/AudioManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Toggle.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/LogTap.h"
#include "ui/home/ItemTab.h"
#include "ui/home/UILayout.h"
#include "ui/home/UITopLayer.h"

namespace game {
namespace {

constexpr engine::Vector2 kBarPos{0.f, -880.f};
constexpr engine::Vector2 kBarSize{1080.f, 160.f};
// Five tabs of 216 fill the bar's width of 1080.
constexpr float kTabWidth = 216.f;

// Keys and labels are read with the same index as kTabs in Register, so all three must keep one
// order.
constexpr std::array<const char*, 5> kLabelKeys{"UIMainTab/Shop", "UIMainTab/Hero", "UIMainTab/Map",
                                                "UIMainTab/Func", "UIMainTab/Arena"};
constexpr std::array<const char*, 5> kLabels{"Shop", "Heroes", "Map", "Base", "Arena"};

const UIMainTab::Tab& MapTab() { return UIMainTab::kTabs[2]; }

}  // namespace

void UIMainTab::Register() {
  engine::UIManager::Register<UIMainTab>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIMainTab& panel) {
        engine::Image* bar = layout::AddImage("TabGroup", root.transform(), kBarPos, kBarSize);
        bar->SetColor(layout::kStripColor);
        panel.TabGroup = bar->gameObject()->AddComponent<engine::ToggleGroup>();
        for (std::size_t i = 0; i < kTabs.size(); ++i) {
          // Centres the row on the middle tab: index 0 lands at -432, index 2 at 0, index 4 at
          // 432.
          const float x = (static_cast<float>(i) - 2.f) * kTabWidth;
          ItemTab* tab =
              ItemTab::Build(kTabs[i].control, bar->transform(), {x, 0.f},
                             {kTabWidth - 8.f, kBarSize.y - 16.f}, kLabelKeys[i], kLabels[i]);
          tab->toggle->SetGroup(panel.TabGroup.Get());
          panel.tabs[i] = tab;
        }
      });
}

std::optional<TabToggles> UIMainTab::TabOfValue(std::int64_t value) {
  if (value == 0) return TabToggles::TabMap;
  // The range is checked on the 64-bit value, before the cast could narrow it: 5 gives TabArena, 6
  // and -1 give nothing.
  if (value < 1 || value > static_cast<std::int64_t>(kTabs.size())) return std::nullopt;
  return static_cast<TabToggles>(value);
}

std::shared_ptr<engine::UIPanelData> UIMainTab::CreateDefaultData() const {
  return std::make_shared<UIMainTabData>();
}

void UIMainTab::OnInit(engine::UIPanelData* data) {
  auto* record = dynamic_cast<UIMainTabData*>(data);
  data_ = record ? std::make_shared<UIMainTabData>(*record) : std::make_shared<UIMainTabData>();
  EventListenerManager::Instance().AddEventListener(
      ListenerType::OnChangeMainTab, this,
      [this](const EventArgs& args) { OnChangeMainTab(args.GetInteger(0)); });
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  engine::Handle<UIMainTab> self(this);
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    if (!tabs[i] || !tabs[i]->toggle) continue;
    tabs[i]->toggle->onValueChanged.AddListener([self, i](bool isShow) {
      if (self) self->OnTabChanged(kTabs[i], isShow);
    });
  }
  // Comes after the listeners are added, so a change it causes reaches OnTabChanged.
  SelectTab(TabToggles::TabMap);
}

void UIMainTab::OnOpen() {
  // Opening the bar again while it is hidden shows it without OnShow.
  if (!firstOpening_) ShowHome();
  firstOpening_ = false;
}

void UIMainTab::OnShow() { ShowHome(); }

void UIMainTab::ShowHome() {
  // Opened by name as well as through the toggle, so the page shows even if the map toggle is
  // already on and reports no change.
  engine::UIManager::OpenByName(MapTab().page, engine::UILayer::Common);
  if (UITopLayer* top = engine::UIManager::Open<UITopLayer>(engine::UILayer::PopUp))
    top->OnShowPlayerLevel();
  SelectTab(TabToggles::TabMap);
}

void UIMainTab::OnHide() {
  for (const Tab& tab : kTabs)
    if (engine::UIPanel* page = engine::UIManager::GetByName(tab.page)) page->Hide();
}

void UIMainTab::OnClose() {
  for (const Tab& tab : kTabs) engine::UIManager::CloseByName(tab.page);
}

void UIMainTab::SelectTab(TabToggles tab) {
  // Tab numbers start at 1 and the array at 0: TabMap, 3, becomes index 2. A number below 1 would
  // wrap to a huge index, which the size check rejects.
  const auto i = static_cast<std::size_t>(tab == TabToggles::Null ? TabToggles::TabMap : tab) - 1;
  if (i < tabs.size() && tabs[i] && tabs[i]->toggle) tabs[i]->toggle->SetIsOn(true);
}

void UIMainTab::OnChangeMainTab(std::optional<std::int64_t> value) {
  const std::optional<TabToggles> tab = value ? TabOfValue(*value) : std::nullopt;
  if (!tab) {
    WriteLog(LogKind::Error, "[UIMainTab] OnChangeMainTab with " +
                                 (value ? std::to_string(*value) : std::string("no tab number")) +
                                 ": no such tab");
    return;
  }
  SelectTab(*tab);
}

void UIMainTab::OnTabChanged(const Tab& tab, bool isShow) {
  const auto i = static_cast<std::size_t>(tab.index) - 1;
  if (tabs[i]) tabs[i]->ChangeTab(isShow);
  ChangePage(tab.page, isShow, tab.index);
  // The old tab turns off before the new one turns on: the new tab's choice stays.
  if (tab.withTopBar) {
    // Going from the map to TabFunc, the map's off call opens the top bar here and TabFunc's on
    // call then hides it.
    if (UITopLayer* top = engine::UIManager::Open<UITopLayer>(engine::UILayer::PopUp))
      top->OnShowPlayerLevel();
  } else {
    engine::UIManager::Hide<UITopLayer>();
  }
}

void UIMainTab::ChangePage(const std::string& panelName, bool isShow, TabToggles tabIndex) {
  if (!isShow) return;
  preTabName = curTabName;
  curTabName = panelName;
  engine::UIPanel* page = engine::UIManager::OpenByName(curTabName, engine::UILayer::Common);
  if (page) page->transform()->SetAsFirstSibling();
  EventListenerManager::Instance().Trigger(ListenerType::OnSelectedTab, EventArgs::Of(curTabName));
  // The first selection and a repeat of the current tab open the page without slide or sound.
  if (curIndexTab != TabToggles::Null && curIndexTab != tabIndex) {
    const auto* bar = dynamic_cast<const engine::RectTransform*>(transform());
    float w = bar ? bar->rect().width : 0.f;
    // With a width of 1080, going from tab 3 to tab 1 makes w -1080: the new page starts at -1080
    // and moves to 0, while the old one moves to 1080.
    if (tabIndex < curIndexTab) w = -w;
    if (page) {
      engine::Vector3 p = page->transform()->localPosition();
      p.x = w;
      page->transform()->SetLocalPosition(p);
      engine::DOLocalMoveX(page->transform(), 0.f, kSlideSeconds);
    }
    if (engine::UIPanel* prev = engine::UIManager::GetByName(preTabName)) {
      engine::DOLocalMoveX(prev->transform(), -w, kSlideSeconds);
    }
    engine::AudioManager::PlaySound("button");
  }
  // Set last, because the comparisons above need the tab being left.
  curIndexTab = tabIndex;
}

}  // namespace game

/*
 * Builds and runs the card bag of the battle screen: a hero list and a soldier list with tabs,
 * sort buttons, recall-all and merge-all. Both lists draw straight from the saved bag data, which
 * a redraw first sorts in place, so a card's index is valid only until the next sort.
 * TeamController::TabState is the shared state: 0 and 1 are the two hero orders, 2 and 3 the
 * soldier orders by level and by quality, and it must be set before a redraw because the redraws
 * read it. Heroes get one card object each under the list's content, while soldier cells are
 * filled by a GridScroller through InitItem. Other views reach the bag through named events, the
 * DataViewServices hooks and the ICardBag interfaces registered in OnInit.
 */
#include "ui/battle/UIBagLayer.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "battle/field/TeamController.h"
#include "battle/field/UIPreviewEnemyLayer.h"
#include "config/ConfigRecords.h"
#include "data/BagData.h"
#include "data/DailyQuestData.h"
#include "data/DataViewServices.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "foundation/EventMgr.h"
#include "foundation/GridScroller.h"
#include "foundation/LogTap.h"
#include "foundation/UITopItem.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/battle/SoldierCard.h"
#include "ui/battle/UIBattleArrange.h"
#include "ui/battle/UILayout.h"

namespace game {

namespace {

// SetBagCam finds the camera by these two names, the first as a child of the second, so they have
// to match the objects in the scene.
constexpr const char* kBagCam = "BagCam";
constexpr const char* kVirtualCam = "VirtualCam";
constexpr float kHalfAlpha = 0.5f;

// The bag's geometry in the panel's space (a full screen of 1080 x 1920, origin at its centre):
// the background over the lower third, a row of tabs and buttons along its top, the two lists
// below them.
constexpr engine::Vector2 kBgPos{0.f, -620.f};
// Centred at y -620, this height spans y -960 to -280, so the bag ends exactly at the lower edge
// of the 1920-high screen.
constexpr engine::Vector2 kBgSize{1080.f, 680.f};
constexpr float kRowY = -320.f;
constexpr engine::Vector2 kListPos{0.f, -660.f};
// The width fits five columns exactly: 5 cells of 200 plus 4 gaps of 10 make 1040. The height
// shows two full rows, 2 x 240 + 10 = 490 of 520. Changing the cell size or spacing means checking
// both sums again.
constexpr engine::Vector2 kListSize{1040.f, 520.f};
constexpr engine::Vector2 kCellSize{200.f, 240.f};
// A wheel click moves a list by a third of a row.
constexpr float kWheelStep = 80.f;
constexpr engine::Vector2 kCellSpacing{10.f, 10.f};
constexpr engine::Color kBgColor{0.1f, 0.12f, 0.16f, 0.94f};
constexpr engine::Color kListColor{0.05f, 0.06f, 0.08f, 1.f};
constexpr engine::Color kTabOnColor{0.32f, 0.5f, 0.78f, 1.f};
constexpr int kSmallLabel = 24;

// Heroes and soldiers have separate config tables, so the id range picks the table first. An id
// without a row counts as quality 0, which the descending sorts place behind any positive quality.
std::int32_t QualityOf(const SoldierData& c) {
  if (SoldierCard::IsHeroId(c.soldierId)) {
    const auto* row = EntityData_HeroCfgMgr::Instance().GetDataByID(c.soldierId);
    return row ? row->Quality : 0;
  }
  const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(c.soldierId);
  return row ? row->Quality : 0;
}

// The result may be null, so callers test it before showing or hiding the panel.
engine::UIPanel* OpenPanel(const char* name) { return engine::UIManager::GetByName(name); }

std::string Tr(const char* key, const char* fallback) {
  return engine::LocalizationManager::GetTranslation(key, fallback);
}

// An empty label leaves the button without a text child.
engine::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vector2 pos,
                           engine::Vector2 size, const std::string& label = {}) {
  engine::Button* button = layout::AddButton(name, parent, pos, size);
  if (!label.empty()) layout::AddText("Text", button->transform(), {}, size, label, kSmallLabel);
  return button;
}

// The tab is an image with a face and a label of the same size on it. The toggle drives only the
// face, while the label's fading is done in ToggleValueChanged, which finds it by the name
// "Label".
engine::Toggle* MakeTab(const char* name, engine::Transform* parent, engine::Vector2 pos,
                        engine::ToggleGroup* group, const std::string& label) {
  constexpr engine::Vector2 size{120.f, 60.f};
  engine::Image* image = layout::AddImage(name, parent, pos, size);
  image->SetColor(layout::kButtonColor);
  // The selected tab's lighter face.
  engine::Image* face = layout::AddMark("Checkmark", image->transform(), {}, size);
  face->SetColor(kTabOnColor);
  layout::AddText("Label", image->transform(), {}, size, label, kSmallLabel);
  auto* toggle = image->gameObject()->AddComponent<engine::Toggle>();
  toggle->graphic = face;
  toggle->SetGroup(group);
  return toggle;
}

// A vertical list: the scroll view, its "Viewport" (masked) and the "Content" at its top.
engine::ScrollRect* MakeList(const char* name, engine::Transform* parent) {
  engine::Image* view = layout::AddImage(name, parent, kListPos, kListSize);
  view->SetColor(kListColor);
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  scroll->scrollSensitivity = kWheelStep;
  engine::Image* viewport = layout::AddImage("Viewport", view->transform(), {}, kListSize);
  viewport->SetColor(kListColor);
  viewport->gameObject()->AddComponent<engine::Mask>();
  engine::RectTransform* content = layout::Node("Content", viewport->transform(), {}, {0.f, 0.f});
  // The content is stretched over the viewport's width and pinned to its top edge, with the pivot
  // in the top left corner. Added rows therefore extend it downwards, and the first row stays at
  // the top when the height changes.
  content->SetAnchorMin({0.f, 1.f});
  content->SetAnchorMax({1.f, 1.f});
  content->SetPivot({0.f, 1.f});
  content->SetSizeDelta({0.f, 0.f});
  content->SetAnchoredPosition({0.f, 0.f});
  auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kCellSize;
  grid->spacing = kCellSpacing;
  scroll->viewport = viewport->rectTransform();
  scroll->content = content;
  return scroll;
}

// Null when either the list or its content is gone; the card methods rely on this single check.
engine::Transform* ListContent(const engine::ScrollRect* list) {
  return list && list->content ? list->content.Get() : nullptr;
}

void BuildLayout(engine::GameObject& root, UIBagLayer& panel) {
  engine::Transform* t = root.transform();
  engine::Image* bg = layout::AddImage("BG", t, kBgPos, kBgSize);
  bg->SetColor(kBgColor);
  panel.BG = bg->rectTransform();

  // One group holds both tabs, so turning one on turns the other off. UpdateBag depends on this,
  // as it only ever turns a tab on.
  auto* tabs = root.AddComponent<engine::ToggleGroup>();
  panel.toggle_hero =
      MakeTab("toggle_hero", t, {-480.f, kRowY}, tabs, Tr("UIBagLayer/Heroes", "Heroes"));
  panel.toggle_soldier =
      MakeTab("toggle_soldier", t, {-340.f, kRowY}, tabs, Tr("UIBagLayer/Soldiers", "Soldiers"));
  constexpr engine::Vector2 small{100.f, 60.f};
  panel.btn_hero =
      MakeButton("btn_hero", t, {-200.f, kRowY}, small, Tr("UIBagLayer/Heroes", "Heroes"));
  panel.btn_soldier =
      MakeButton("btn_soldier", t, {-90.f, kRowY}, small, Tr("UIBagLayer/Soldiers", "Soldiers"));
  const std::string byLevel = Tr("UIBagLayer/SortLevel", "Level");
  const std::string byQuality = Tr("UIBagLayer/SortQuality", "Quality");
  // The level and quality buttons of a list share one position, here x = 30 for heroes and below x
  // = 140 for soldiers. SetHeroSortButtons and SetSoldierSortButtons keep exactly one of each pair
  // active.
  panel.btn_hero_level_selction =
      MakeButton("btn_hero_level_selction", t, {30.f, kRowY}, small, byLevel);
  panel.btn_hero_quality_selction =
      MakeButton("btn_hero_quality_selction", t, {30.f, kRowY}, small, byQuality);
  panel.btn_level_selction = MakeButton("btn_level_selction", t, {140.f, kRowY}, small, byLevel);
  panel.btn_quality_selction =
      MakeButton("btn_quality_selction", t, {140.f, kRowY}, small, byQuality);
  panel.btn_recovery = MakeButton("btn_recovery", t, {280.f, kRowY}, {120.f, 60.f},
                                  Tr("UIBagLayer/RecallAll", "Recall all"));
  panel.btn_merg = MakeButton("btn_merg", t, {430.f, kRowY}, {120.f, 60.f},
                              Tr("UIBagLayer/MergeAll", "Merge all"));

  // Above the bag: its power, the enemy preview and the two ways back.
  panel.txt_fight = layout::AddText("txt_fight", t, {-300.f, -240.f}, {300.f, 60.f}, "", 36);
  panel.btn_watch =
      MakeButton("btn_watch", t, {100.f, -240.f}, {100.f, 60.f}, Tr("UIBattle/Watch", "Enemy"));
  panel.btn_close = MakeButton("btn_close", t, {480.f, -240.f}, {80.f, 60.f}, "X");
  panel.btn_back =
      MakeButton("btn_back", t, {-470.f, 880.f}, {100.f, 80.f}, Tr("UIBattleArrange/Back", "Back"));

  panel.scrollview_hero = MakeList("scrollview_hero", t);
  panel.scrollview_soldier = MakeList("scrollview_soldier", t);
  // Only the soldier list has a scroller; RefreshSoldierCard later looks it up on this same
  // object. Its grid, direction and item prefab are all set here, before the first Init.
  auto* grid = panel.scrollview_soldier->gameObject()->AddComponent<GridScroller>();
  grid->_grid = panel.scrollview_soldier->content->GetComponent<engine::GridLayoutGroup>();
  grid->_moveType = GridScroller::Movement::Vertical;

  // The card template stays outside both lists.
  engine::GameObject* card = SoldierCard::BuildTemplate(t);
  // One template serves both lists: GetCardGO clones it for heroes, and the scroller takes it as
  // its item prefab.
  panel.pnl_go = card;
  grid->_itemPrefab = card->transform();
}

}  // namespace

// ---- registration ----

void UIBagLayer::Register() {
  engine::UIManager::Register<UIBagLayer>(kName, engine::UILayer::Common, BuildLayout);
  // What the recruitment views ask of the bag.
  DataViewServices::Screens& hooks = DataViewServices::screens();
  hooks.isCardBagOpen = [] { return engine::UIManager::IsOpenAndActive<UIBagLayer>(); };
  hooks.cardBagTabState = [] { return TeamController::TabState; };
  // Without a bag panel the request is dropped, and nothing is sorted. The panel is looked up at
  // call time, so the hook holds no pointer that could outlive it.
  hooks.refillCardBag = [](bool heroes, bool sortByLevel) {
    UIBagLayer* bag = engine::UIManager::Get<UIBagLayer>();
    if (!bag) return;
    if (heroes)
      bag->InitHeroPanel(sortByLevel, true);
    else
      bag->InitSoldierPanel(sortByLevel, true);
  };
}

std::shared_ptr<engine::UIPanelData> UIBagLayer::CreateDefaultData() const {
  return std::make_shared<UIBagLayerData>();
}

// ---- sorting ----

void UIBagLayer::SortSoldiers(std::vector<SoldierData>& list, bool byLevel) {
  // The tuples are compared with >, so larger values come first and later fields only settle ties.
  // By level, a level 3 soldier of quality 1 precedes a level 2 soldier of quality 4; by quality
  // the two change places.
  std::stable_sort(list.begin(), list.end(), [byLevel](const SoldierData& a, const SoldierData& b) {
    const std::int32_t qa = QualityOf(a), qb = QualityOf(b);
    if (byLevel) return std::tie(a.level, qa, a.soldierId) > std::tie(b.level, qb, b.soldierId);
    // Equal quality: the same soldier by level, different soldiers by id.
    return std::tie(qa, a.soldierId, a.level) > std::tie(qb, b.soldierId, b.level);
  });
}

// Heroes equal in both level and quality are ordered by star level and then by id, higher first.
void UIBagLayer::SortHeroes(std::vector<SoldierData>& list, bool byLevel) {
  std::stable_sort(list.begin(), list.end(), [byLevel](const SoldierData& a, const SoldierData& b) {
    const std::int32_t qa = QualityOf(a), qb = QualityOf(b);
    if (byLevel)
      return std::tie(qa, a.level, a.starLevel, a.soldierId) >
             std::tie(qb, b.level, b.starLevel, b.soldierId);
    return std::tie(a.level, qa, a.starLevel, a.soldierId) >
           std::tie(b.level, qb, b.starLevel, b.soldierId);
  });
}

// State 0 passes true and any higher state false. That includes 2 and 3, the soldier tab's states,
// because the hero list can be redrawn while that tab is selected.
void UIBagLayer::SortHeroesBy(int tabState) {
  SortHeroes(GameDataMgr::Instance().BagData().HeroList, tabState <= 0);
}

// States up to 2 sort by level and 3 by quality. A redraw made while the hero tab is selected, in
// state 0 or 1, therefore orders the soldiers by level.
void UIBagLayer::SortSoldiersBy(int tabState) {
  SortSoldiers(GameDataMgr::Instance().BagData().SoldierList, tabState < 3);
}

// ---- life ----

void UIBagLayer::OnInit(engine::UIPanelData*) {
  ICardBag::Register(this);
  ICardBagMarks::Register(this);
  // The listeners below capture this, so they have to be removed when the panel closes; otherwise
  // a later event would call into a destroyed panel. RemoveListener takes the owner and so needs
  // no list of event names.
  AddCloseCleanup([this] {
    Unregister();
    EventMgr::Instance().RemoveListener(this);
  });
  BindButtons();

  EventMgr& events = EventMgr::Instance();
  events.AddListener("OnUpdateBattlePower", this, [this] { UpdateBattlePower(); });
  // The arguments are card id, level and bag index. A missing index becomes -1, which is no list
  // position, so no card in the list is then left out as the source of the hint.
  events.AddListener("OnShowMergTips", this, [this](const EventArgs& e) {
    OnShowHeCheng(static_cast<int>(e.GetInteger(0).value_or(0)),
                  static_cast<int>(e.GetInteger(1).value_or(0)),
                  static_cast<int>(e.GetInteger(2).value_or(-1)));
  });
  events.AddListener("OnUpdateSoldierCard", this, [this] { RefreshSoldierCard(); });
  events.AddListener("OnUpdateHeroCard", this, [this] { RefreshHeroCard(); });

  const int state = TeamController::TabState;
  const bool heroes = state == 0 || state == 1;
  // BindButtons has already attached the tab listeners, so the toggles are set silently. A
  // notification here would run ToggleValueChanged, and overwrite TabState, before the buttons are
  // set from the remembered state.
  toggle_hero->SetIsOnWithoutNotify(heroes);
  toggle_soldier->SetIsOnWithoutNotify(!heroes);
  SetHeroSortButtons(state == 1);
  SetSoldierSortButtons(state == 3);
  // The redraw follows the tab: a remembered quality order is not restored.
  ToggleValueChanged();
  StartCoroutine(GuideDragCapo());
}

// Sets the scene up for the bag: the top bar is hidden, the bag camera switched on and the trucks
// told to show. CloseSelfPanel undoes these steps, so a change here usually needs its counterpart
// there. The two card events also reach this panel's own listeners and redraw both lists.
void UIBagLayer::OnOpen() {
  if (engine::UIPanel* top = OpenPanel(UITopItem::kPanel)) top->Hide();
  SetBagCam(true);
  if (TeamController* board = TeamController::Peek()) board->ShowTrunkCars(true);
  EventMgr::Instance().Trigger("OnUpdateHeroCard");
  EventMgr::Instance().Trigger("OnUpdateSoldierCard");
  UpdateBattlePower();
}

// Each registration is cleared only if it still points to this panel, so a bag that registered
// later is not removed by an older one closing.
void UIBagLayer::Unregister() {
  if (ICardBag::Get() == this) ICardBag::Register(nullptr);
  if (ICardBagMarks::Get() == this) ICardBagMarks::Register(nullptr);
}

// The panel is hidden, not closed, and the arrange view is shown and refilled before that, so
// changes made in the bag appear there.
void UIBagLayer::CloseSelfPanel() {
  if (engine::UIPanel* top = OpenPanel(UITopItem::kPanel)) top->Show();
  if (engine::UIPanel* arrange = OpenPanel(UIBattleArrange::kName)) arrange->Show();
  DataViewServices::Get().RefillArrange();
  SetBagCam(false);
  if (TeamController* board = TeamController::Peek()) board->ShowTrunkCars(false);
  Hide();
}

// Both objects are looked up anew on each call, and a scene lacking either one leaves the call
// without effect.
void UIBagLayer::SetBagCam(bool active) {
  engine::GameObject* cams = engine::GameObject::Find(kVirtualCam);
  engine::Transform* cam = cams ? cams->transform()->Find(kBagCam) : nullptr;
  if (cam) cam->gameObject()->SetActive(active);
}

// A coroutine that opens the drag guide unless its flag is stored or the unlock list is empty. The
// flag is only read here, not written.
engine::Routine UIBagLayer::GuideDragCapo() {
  if (engine::PlayerPrefs::HasKey(kGuideDragCapoFlag)) co_return;
  if (GameDataMgr::Instance().GetUnLockList().empty()) co_return;
  engine::Handle<engine::UIPanel> guide(
      engine::UIManager::OpenByName(kGuideDragCapo, engine::UILayer::PopUp));
  if (!guide) co_return;
  co_await engine::WaitForSeconds(kGuideDelay);
  // Both objects are checked again because either may have gone during the wait. Turning the hero
  // tab on comes first, so that the hero list is in view when the prompt appears. If the guide has
  // gone, the cast of a null pointer yields null and no prompt is shown.
  if (toggle_hero) toggle_hero->SetIsOn(true);
  if (auto* prompt = dynamic_cast<IGuideDragCapo*>(guide.Get())) prompt->ShowPanel();
}

// ---- buttons and tabs ----

void UIBagLayer::BindButtons() {
  UIHelp::OnBtnClick(btn_recovery.Get(), [this] { RecoverySoldier(); });
  UIHelp::OnBtnClick(btn_merg.Get(), [this] { MergSoldier(); });
  UIHelp::OnBtnClick(btn_watch.Get(),
                     [] { engine::UIManager::Open<UIPreviewEnemyLayer>(engine::UILayer::Common); });
  UIHelp::OnBtnClick(btn_back.Get(), [this] { CloseSelfPanel(); });
  UIHelp::OnBtnClick(btn_close.Get(), [this] { CloseSelfPanel(); });
  // This button and the next only swap which list is visible. They leave the tabs, TabState and
  // the sort buttons as they are, unlike a tab switch.
  UIHelp::OnBtnClick(btn_hero.Get(), [this] {
    scrollview_hero->gameObject()->SetActive(true);
    scrollview_soldier->gameObject()->SetActive(false);
  });
  UIHelp::OnBtnClick(btn_soldier.Get(), [this] {
    scrollview_soldier->gameObject()->SetActive(true);
    scrollview_hero->gameObject()->SetActive(false);
  });
  // "orderType" reads 1 = level, 2 = quality for heroes and 1 = quality, 2 = level for soldiers.
  auto order = [this](bool hero, bool quality) {
    if (hero) {
      SetHeroSortButtons(quality);
      // TabState has to change before the refresh, which reads it to choose the order; the other
      // way round the list would be redrawn in the previous order.
      TeamController::TabState = quality ? 1 : 0;
      RefreshHeroCard();
      LogScreenEvent("clickCapoOrder", {{"orderType", quality ? "2" : "1"}});
    } else {
      SetSoldierSortButtons(quality);
      TeamController::TabState = quality ? 3 : 2;
      RefreshSoldierCard();
      LogScreenEvent("clickSoldierOrder", {{"orderType", quality ? "1" : "2"}});
    }
  };
  // The handlers capture order by copy, since it is a local that ends with this method while the
  // buttons keep their handlers. Its this pointer is copied along.
  UIHelp::OnBtnClick(btn_hero_level_selction.Get(), [order] { order(true, false); });
  UIHelp::OnBtnClick(btn_hero_quality_selction.Get(), [order] { order(true, true); });
  UIHelp::OnBtnClick(btn_level_selction.Get(), [order] { order(false, false); });
  UIHelp::OnBtnClick(btn_quality_selction.Get(), [order] { order(false, true); });
  // A tab switch turns one toggle on and the other off: the one turned on redraws.
  for (engine::Toggle* tab : {toggle_hero.Get(), toggle_soldier.Get()})
    if (tab)
      tab->onValueChanged.AddListener([this](bool on) {
        if (on) ToggleValueChanged();
      });
}

// The visible button offers the other order, not the current one: in quality mode the level button
// shows, and in level mode the quality button.
void UIBagLayer::SetHeroSortButtons(bool qualityMode) {
  btn_hero_level_selction->gameObject()->SetActive(qualityMode);
  btn_hero_quality_selction->gameObject()->SetActive(!qualityMode);
}

// Same rule as for heroes: the button for the order not in use is the one shown.
void UIBagLayer::SetSoldierSortButtons(bool qualityMode) {
  btn_level_selction->gameObject()->SetActive(qualityMode);
  btn_quality_selction->gameObject()->SetActive(!qualityMode);
}

// Brings lists, label fading and TabState in line with the toggles. It serves both the tab
// listeners and OnInit, so the click sound also plays when the panel is set up.
void UIBagLayer::ToggleValueChanged() {
  engine::AudioManager::PlaySound("button");
  const bool heroes = toggle_hero->isOn();
  scrollview_hero->gameObject()->SetActive(heroes);
  scrollview_soldier->gameObject()->SetActive(toggle_soldier->isOn());
  for (engine::Toggle* tab : {toggle_hero.Get(), toggle_soldier.Get()})
    if (engine::Transform* label = tab->transform()->Find("Label"))
      if (auto* text = label->gameObject()->GetComponent<engine::Text>())
        text->SetAlpha(tab->isOn() ? 1.f : kHalfAlpha);
  if (heroes) {
    // A tab switch starts from the first state of its group, 0 for heroes and 2 for soldiers,
    // whatever order was chosen there before.
    TeamController::TabState = 0;
    RefreshHeroCard();
  } else {
    TeamController::TabState = 2;
    RefreshSoldierCard();
  }
}

void UIBagLayer::UpdateBag(bool IsHero) {
  // Makes sure the tab for the given kind is selected, and does nothing if it already is. In state
  // 3 a call for heroes goes on, while a call for soldiers returns at once and keeps the quality
  // order.
  const int state = TeamController::TabState;
  if ((IsHero && (state == 0 || state == 1)) || (!IsHero && (state == 2 || state == 3))) return;
  // The tab group turns the other toggle off.
  (IsHero ? toggle_hero : toggle_soldier)->SetIsOn(true);
  // Turning the tab on has run ToggleValueChanged through its listener, so TabState is already 0
  // or 2 here. Both button pairs are set to match, and both lists are redrawn.
  SetHeroSortButtons(false);
  SetSoldierSortButtons(false);
  RefreshHeroCard();
  RefreshSoldierCard();
}

// ---- lists ----

void UIBagLayer::UpdateBattlePower() {
  if (txt_fight) txt_fight->SetText(std::to_string(GameDataMgr::GetBattlePower()));
}

void UIBagLayer::InitHeroPanel(bool sortByLevel, bool needSort) {
  if (needSort) SortHeroes(GameDataMgr::Instance().BagData().HeroList, sortByLevel);
  RefreshHeroCard();
}

void UIBagLayer::InitSoldierPanel(bool sortByLevel, bool needSort) {
  if (needSort) {
    std::vector<SoldierData>& list = GameDataMgr::Instance().BagData().SoldierList;
    std::stable_sort(list.begin(), list.end(), [](const SoldierData& a, const SoldierData& b) {
      return a.soldierId > b.soldierId;
    });
    SortSoldiers(list, sortByLevel);
  }
  RefreshSoldierCard();
}

// Adds a clone of the template as the last child of the hero content and resets its scale to 1.
// The clone may be inactive like the template, so RefreshHeroCard activates it.
engine::GameObject* UIBagLayer::GetCardGO() {
  if (!pnl_go) return nullptr;
  engine::Transform* content = ListContent(scrollview_hero.Get());
  engine::GameObject* card = engine::Instantiate(pnl_go.Get(), content, false).Get();
  if (card) card->transform()->SetLocalScale({1.f, 1.f, 1.f});
  return card;
}

void UIBagLayer::RefreshHeroCard() {
  // Sorting comes first because each card stores its position in the list. This order, taken from
  // TabState, is the one shown, whatever order the list had before.
  SortHeroesBy(TeamController::TabState);
  engine::Transform* content = ListContent(scrollview_hero.Get());
  if (!content) return;
  const std::vector<SoldierData>& heroes = GameDataMgr::Instance().BagData().HeroList;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    // Child i always shows hero i. Existing children are reused, and a new card is appended only
    // when i equals the child count, so it lands at index i.
    engine::GameObject* go = static_cast<int>(i) < content->childCount()
                                 ? content->GetChild(static_cast<int>(i))->gameObject()
                                 : GetCardGO();
    if (!go) return;
    go->SetActive(true);
    if (auto* card = go->GetComponent<SoldierCard>())
      card->UpdateContentById(static_cast<int>(i), heroes[i], true, true, false);
  }
  // Surplus cards are hidden and kept for reuse. After a drop from 8 heroes to 5, children 5 to 7
  // are switched off and come back when the list grows.
  for (int i = static_cast<int>(heroes.size()); i < content->childCount(); ++i)
    content->GetChild(i)->gameObject()->SetActive(false);
}

void UIBagLayer::RefreshSoldierCard() {
  SortSoldiersBy(TeamController::TabState);
  // The scroller is looked up on the first redraw and then kept. Until that has happened
  // SoldierCards returns an empty list.
  if (!soldierGrid_) soldierGrid_ = scrollview_soldier->GetComponent<GridScroller>();
  if (!soldierGrid_) return;
  const int count = static_cast<int>(GameDataMgr::Instance().BagData().SoldierList.size());
  soldierGrid_->Init([this](engine::Transform* cell, int index) { InitItem(cell, index); }, count);
}

void UIBagLayer::InitItem(engine::Transform* cell, int index) {
  const std::vector<SoldierData>& list = GameDataMgr::Instance().BagData().SoldierList;
  // The scroller calls this with an index based on the count given to Init, while the list is live
  // save data that may have shrunk since. An index out of range leaves the cell as it was.
  if (!cell || index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
  if (auto* card = cell->gameObject()->GetComponent<SoldierCard>())
    card->UpdateContentById(index, list[static_cast<std::size_t>(index)], true, true, false);
}

std::vector<SoldierCard*> UIBagLayer::HeroCards() const {
  std::vector<SoldierCard*> out;
  engine::Transform* content = ListContent(scrollview_hero.Get());
  if (!content) return out;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::GameObject* go = content->GetChild(i)->gameObject();
    // Hidden cards are the spares of RefreshHeroCard and still hold the data of heroes no longer
    // at that place, so they must not be reported.
    if (!go->activeSelf() || go->IsPendingDestroy()) continue;
    if (auto* card = go->GetComponent<SoldierCard>()) out.push_back(card);
  }
  return out;
}

std::vector<SoldierCard*> UIBagLayer::SoldierCards() const {
  std::vector<SoldierCard*> out;
  if (!soldierGrid_) return out;
  // Covers only the cells the scroller currently holds in its dictionary, which need not be every
  // soldier in the bag.
  for (const auto& [index, cell] : soldierGrid_->TranDict()) {
    if (!cell || cell->gameObject()->IsPendingDestroy()) continue;
    if (auto* card = cell->gameObject()->GetComponent<SoldierCard>()) out.push_back(card);
  }
  return out;
}

void UIBagLayer::OnShowHeCheng(int id, int level, int index) {
  // Each card decides for itself from id, level and index whether it shows the hint. Hero cards
  // are not asked.
  for (SoldierCard* card : SoldierCards()) card->SetHeChengPrefab(id, level, index);
}

void UIBagLayer::ClearMergeMarks() {
  for (SoldierCard* card : SoldierCards()) card->SetHeChengPrefab(false);
}

// ---- recall all and merge all ----

void UIBagLayer::RecoverySoldier() {
  LogScreenEvent("clickCombineAll");
  GameDataMgr& mgr = GameDataMgr::Instance();
  GameDataMgr::SaveScope action;
  std::vector<SoldierData>& bag = mgr.BagData().SoldierList;
  TeamController* board = TeamController::Peek();
  // Set once for all the trucks together, so a single unit stays on the board: the first one found
  // on an unlocked truck. With 2 soldiers on the first truck and 3 on the second, 1 stays and 4 go
  // to the bag.
  bool kept = false;
  for (TeamGroup& truck : mgr.PlatformData().platformList) {
    if (truck.IsLocked) continue;
    for (GridData& grid : truck.TeamList) {
      if (grid.SoldierData.soldierId == 0) continue;
      if (!kept) {
        kept = true;
        continue;
      }
      // The id and level are copied before ClearSoldierData empties the place. The bag gets a
      // fresh entry, so its other fields keep their defaults.
      SoldierData card;
      card.soldierId = grid.SoldierData.soldierId;
      card.level = grid.SoldierData.level;
      bag.push_back(card);
      grid.ClearSoldierData();
    }
    // Each unlocked truck is redrawn after its places are emptied. The data changes even when
    // there is no board to redraw.
    if (board) board->UpdateContent(truck.TeamId);
  }
  EventMgr::Instance().Trigger("DeleteEffect");
  InitSoldierPanel(true, true);
  // The units have moved from the platform to the bag, so both have to be saved. Saving just one
  // would leave the stored game with units lost or held twice.
  mgr.PlatformData().SaveData();
  mgr.BagData().SaveData();
}

void UIBagLayer::MergSoldier() {
  LogScreenEvent("clickRecallAll");
  GameDataMgr& mgr = GameDataMgr::Instance();
  GameDataMgr::SaveScope action;
  // Merging changes the bag list itself, so the cards' indexes are out of date until
  // InitSoldierPanel redraws them below. The returned count is passed on to the daily quest, and a
  // run without merges leaves the quest untouched.
  const std::int32_t merged = BoardRules::MergeAllSoldiers(mgr.BagData().SoldierList);
  mgr.BagData().SaveData();
  if (merged > 0) mgr.DailyQuestData().UpdateState(QuestType::UpSoldier, merged);
  InitSoldierPanel(true, true);
}

// ---- the bag as the board sees it ----

bool UIBagLayer::IsShown() const { return isShown() && gameObject()->activeInHierarchy(); }

engine::Transform* UIBagLayer::Panel() const { return transform(); }

engine::GameObject* UIBagLayer::CardTemplate() const { return pnl_go.Get(); }

void UIBagLayer::FillCard(engine::GameObject* copy, const SoldierData& card, bool levelUpMark) {
  // Index -1 marks the copy as having no place in the bag list, and it is filled with the card
  // flag off, unlike the cards in the lists.
  if (!copy) return;
  if (auto* view = copy->GetComponent<SoldierCard>())
    view->UpdateContentById(-1, card, false, levelUpMark, false);
}

float UIBagLayer::AreaTop() const {
  if (!BG) return 0.f;
  // The upper edge is the centre plus half the height. With the layout's values that is -620 + 680
  // / 2 = -280, in the panel's space.
  return BG->localPosition().y + BG->rect().height / 2.f;
}

std::optional<SoldierData> UIBagLayer::CardOf(const SoldierCard* card) const {
  if (!card) return std::nullopt;
  // The pointer is only compared with the cards now in the lists and is not followed before it
  // matches. A card that has left the lists therefore gives no value. The caller gets a copy,
  // which a later sort or redraw does not change.
  for (const auto& list : {HeroCards(), SoldierCards()})
    for (SoldierCard* c : list)
      if (c == card) return c->GetSoldierData();
  return std::nullopt;
}

}  // namespace game

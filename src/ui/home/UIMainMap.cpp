/*
 * Builds the home screen's map tab and keeps it in step with the player's stage, quests and area
 * progress. Register's layout function creates the controls and stores handles to them in the
 * panel; OnInit then binds the buttons, subscribes to the events and draws the first state. After
 * that the events drive the refreshes: an unlock updates the quest button, a quest change its
 * badge, and a screen point moves the progress bar. The box event runs ShowBoxAnim, which needs
 * the row as it stood before the win and so leaves RefreshLevel to the flight's callback.
 */
#include "ui/home/UIMainMap.h"

#include "battle/field/GameMain.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "foundation/LogTap.h"
#include "ui/home/AreaProgress.h"
#include "ui/home/IBoxAcquire.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainLevelItem.h"
#include "ui/home/UIMainTab.h"

namespace game {
namespace {

// Screens the page opens by name.
constexpr const char* kQuestPage = "UIMainQuestLayer";
constexpr const char* kSettings = "UISetting";
constexpr const char* kTreasureBox = "UITreasureBox";
constexpr const char* kOfflineReward = "UIOfflineLayer";

constexpr float kMarkerStep = 100.f;

// Without an SDK facade the event is dropped and the button's own action still runs.
void LogEntrance(const char* entrance) {
  if (ISdkFacade* sdk = ISdkFacade::Get())
    sdk->logEvent("playerClickEntrance", {{"entrance", entrance}});
}

std::int32_t PlayerStage() { return GameDataMgr::Instance().PlayerData().Stage(); }

}  // namespace

// The order of the calls sets the order of the children under the root, so moving a control in
// this list also changes what it covers. Values that depend on the player are left to OnInit and
// OnOpen.
void UIMainMap::Register() {
  engine::UIManager::Register<UIMainMap>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIMainMap& panel) {
        engine::Transform* r = root.transform();
        // The city model's widget first, so that everything else lies over it.
        panel.mainMapItem = MainMapItem::Build("MainMapItem", r);
        panel.flagOccupied = ItemFlagOccupied::Build("ItemFlagOccupied", r, {0.f, 560.f});
        panel.safeBox = SafeBoxItem::Build("SafeBoxItem", r, {-300.f, -200.f});
        // The row of stage markers, in stage order.
        engine::RectTransform* row = layout::Node("PanelLevel", r, {0.f, -420.f}, {1000.f, 200.f});
        // Marker(i) finds a marker by its child index, so these ten go in first and in order; a
        // child put between them would shift the stages. With x = (i - 4.5) * 100 the row runs
        // from -450 to 450, and marker 3 stands at -150.
        for (int i = 0; i < kMarkers; ++i)
          UIMainLevelItem::Build("LevelItem" + std::to_string(i), row,
                                 {(static_cast<float>(i) - 4.5f) * kMarkerStep, 0.f});
        panel.PanelLevel = row;

        // The area progress; the area map pins it over the current area.
        engine::Slider* slider = layout::AddSlider("SliderStage", r, {0.f, 200.f}, {320.f, 28.f});
        panel.SliderStage = slider;
        engine::Text* progress =
            layout::AddText("TextProgress", slider->transform(), {0.f, 40.f}, {200.f, 44.f}, "0%");
        progress->alignment = engine::TextAnchor::MiddleCenter;
        panel.TextProgress = progress;

        panel.BtnBattle =
            layout::AddButton("BtnBattle", r, {0.f, -650.f}, {420.f, 160.f}, layout::kFightColor);
        layout::AddLabel(panel.BtnBattle.Get(), "UIMainMap/BtnBattle", "Battle", {}, {}, 56);
        panel.BtnBoxSlot = ItemBoxSlot::Build("BtnBoxSlot", r, {-360.f, -650.f});
        panel.BtnMap = layout::AddButton("BtnMap", r, {360.f, -650.f}, {220.f, 160.f});
        layout::AddLabel(panel.BtnMap.Get(), "UIMainMap/BtnMap", "Idle reward", {}, {}, 30);
        panel.leftBtn = UIMainLeftBtn::Build("UIMainLeftBtn", r, {-440.f, 200.f});
        panel.rightBtn = UIMainRightBtn::Build("UIMainRightBtn", r, {440.f, 290.f});
        panel.BtnSetting = layout::AddButton("BtnSetting", r, {-460.f, 780.f}, {110.f, 110.f});
        layout::AddLabel(panel.BtnSetting.Get(), "UIMainMap/BtnSetting", "Settings", {}, {}, 22);
        panel.BtnTask = layout::AddButton("BtnTask", r, {-460.f, 640.f}, {110.f, 110.f});
        layout::AddLabel(panel.BtnTask.Get(), "UIMainMap/BtnTask", "Quests", {}, {}, 24);
        // The count text hangs under the dot, so switching the dot off hides the number as well.
        // It stays off until RefreshTaskTips finds a count above 0.
        engine::Image* dot =
            layout::AddRedDot("img_tasktips", panel.BtnTask->transform(), {45.f, 45.f});
        panel.img_tasktips = dot->gameObject();
        panel.txt_tasktips =
            layout::AddText("txt_tasktips", dot->transform(), {}, {40.f, 40.f}, "", 24);
        panel.txt_tasktips->alignment = engine::TextAnchor::MiddleCenter;
        dot->gameObject()->SetActive(false);

        panel.battlePass = UIMainBattlePass::Build("UIMainBattlePass", r, {-250.f, 700.f});
      });
}

std::shared_ptr<engine::UIPanelData> UIMainMap::CreateDefaultData() const {
  return std::make_shared<UIMainMapData>();
}

// Null also comes back without a row and for a child that carries no UIMainLevelItem, so callers
// test the result.
UIMainLevelItem* UIMainMap::Marker(int i) const {
  if (!PanelLevel || i < 0 || i >= PanelLevel->childCount()) return nullptr;
  return PanelLevel->GetChild(i)->gameObject()->GetComponent<UIMainLevelItem>();
}

// The listeners are in place before mainMapItem->onInit(), so a progress point sent while the area
// map starts already reaches OnChangeProgress. The quest badge is not drawn here but in OnOpen.
void UIMainMap::OnInit(engine::UIPanelData*) {
  BindButtons();
  AddListeners();
  RefreshTaskButton();
  RefreshLevel();
  RefreshProgress();
  if (mainMapItem) mainMapItem->onInit();
  if (rightBtn) rightBtn->gameObject()->SetActive(true);
}

void UIMainMap::OnOpen() { RefreshTaskTips(); }

void UIMainMap::OnShow() {
  if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent("playerEnterMainPage", {});
}

// These handlers capture nothing and look up what they need at the press, so none of them depends
// on this page still being alive.
void UIMainMap::BindButtons() {
  UIHelp::OnBtnClick(BtnBattle.Get(), [] {
    LogEntrance("8");
    if (engine::UIPanel* tabs = engine::UIManager::GetByName(UIMainTab::kName)) tabs->Hide();
    engine::GameObject* host = engine::GameObject::Find(kGameMain);
    GameMain* main = host ? host->GetComponent<GameMain>() : nullptr;
    if (!main) {
      WriteLog(LogKind::Error, "[UIMainMap] no GameMain in the scene to start the battle");
      return;
    }
    main->ChangeToBattle();
  });
  UIHelp::OnBtnClick(BtnTask.Get(), [] {
    LogEntrance("2");
    engine::UIManager::OpenByName(kQuestPage, engine::UILayer::PopUp);
  });
  UIHelp::OnBtnClick(BtnSetting.Get(), [] {
    LogEntrance("3");
    engine::UIManager::OpenByName(kSettings, engine::UILayer::PopUp);
  });
  engine::Button* boxSlot =
      BtnBoxSlot ? BtnBoxSlot->gameObject()->GetComponent<engine::Button>() : nullptr;
  UIHelp::OnBtnClick(boxSlot, [] {
    LogEntrance("5");
    engine::UIManager::OpenByName(kTreasureBox, engine::UILayer::PopUp);
  });
  UIHelp::OnBtnClick(
      BtnMap.Get(), [] { engine::UIManager::OpenByName(kOfflineReward, engine::UILayer::Common); });
}

// Two event buses are in use and the callbacks hold a bare this. The close cleanup therefore has
// to remove this owner from both; a listener left on either could call into a page that is gone.
void UIMainMap::AddListeners() {
  EventListenerManager& bus = EventListenerManager::Instance();
  bus.AddEventListener(ListenerType::OnUpdateUnlockFunction, this, [this] { RefreshTaskButton(); });
  bus.AddEventListener(ListenerType::OnChangeMainMapProgress, this, [this](const EventArgs& args) {
    // The point may come as a Vector3, whose z is dropped, or as a Vector2; either must be
    // argument 0. With neither, the bar stays where it is.
    if (const auto* p = args.Get<engine::Vector3>(0))
      OnChangeProgress({p->x, p->y});
    else if (const auto* q = args.Get<engine::Vector2>(0))
      OnChangeProgress(*q);
    else
      WriteLog(LogKind::Error, "[UIMainMap] OnChangeMainMapProgress without a screen point");
  });
  bus.AddEventListener(ListenerType::OnChangeMainMapBoxAnim, this, [this] { ShowBoxAnim(); });
  EventMgr::Instance().AddListener(ListenerType::OnUpdateQuestRedTips, this,
                                   [this] { RefreshTaskTips(); });
  AddCloseCleanup([this] {
    EventListenerManager::Instance().RemoveEventListener(this);
    EventMgr::Instance().RemoveListener(this);
  });
}

void UIMainMap::RefreshTaskButton() {
  if (BtnTask)
    BtnTask->gameObject()->SetActive(GameDataMgr::Instance().IsFunctionUnlock(UnlockFunKey::Task));
}

void UIMainMap::RefreshTaskTips() {
  const std::int32_t count = GameDataMgr::Instance().DailyQuestData().GetCountByState();
  if (img_tasktips) img_tasktips->SetActive(count > 0);
  if (txt_tasktips) txt_tasktips->SetText(std::to_string(count));
}

// The markers show the block of ten stages that holds the player's stage. MarkerStage divides s -
// 1, so stage 20 still belongs to 11 to 20 (19 / 10 * 10 = 10, plus i + 1), while stage 21 opens
// 21 to 30.
void UIMainMap::RefreshLevel() {
  const std::int32_t s = PlayerStage();
  for (int i = 0; i < kMarkers; ++i) {
    UIMainLevelItem* marker = Marker(i);
    // The loop stops at the first gap, so a broken row logs one error per refresh and the markers
    // before the gap are still updated.
    if (!marker) {
      WriteLog(LogKind::Error, "[UIMainMap] the stage row has no marker " + std::to_string(i));
      return;
    }
    marker->Init(MarkerStage(s, i));
  }
}

void UIMainMap::RefreshProgress() { AreaProgress::Show(SliderStage.Get(), TextProgress.Get()); }

// Moves the origin from the screen's corner to its centre: on a 1080 by 1920 screen (540, 960)
// gives (0, 0) and (640, 1160) gives (100, 200). The halves are whole-number divisions, so an odd
// size loses half a pixel.
void UIMainMap::OnChangeProgress(engine::Vector2 p) {
  if (!SliderStage) return;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  SliderStage->transform()->SetLocalPosition(
      {p.x - static_cast<float>(w / 2), p.y - static_cast<float>(h / 2), 0.f});
}

// Both ends of the box's flight pass through here, so start and target are given in one space,
// whatever parents the two elements have.
engine::Vector2 UIMainMap::ToLocal(engine::Vector3 worldPosition) const {
  // The screens are overlays: a UI element's world position is its screen point.
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(worldPosition);
  engine::Vector2 local = screen;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      dynamic_cast<const engine::RectTransform*>(transform()), screen, local);
  return local;
}

// Takes the first marker that is current and holds a box. This works only while the row still
// shows the stage just won, so RefreshLevel must not run before the flight has its start point and
// type.
void UIMainMap::ShowBoxAnim() {
  UIMainLevelItem* won = nullptr;
  for (int i = 0; i < kMarkers && !won; ++i)
    if (UIMainLevelItem* marker = Marker(i); marker && marker->isCurrentBoxReward()) won = marker;
  // The flight may end after this page is gone, so the callback holds a handle and does nothing
  // once that is empty.
  auto refresh = [self = engine::Handle<UIMainMap>(this)] {
    if (!self) return;
    self->RefreshLevel();
    self->RefreshProgress();
  };
  if (!won || !BtnBoxSlot) {
    refresh();
    return;
  }
  const engine::Vector2 from = ToLocal(won->GetRewardItemPos());
  const engine::Vector2 to = ToLocal(BtnBoxSlot->transform()->position());
  auto* flight = dynamic_cast<IBoxAcquire*>(
      engine::UIManager::OpenByName(IBoxAcquire::kName, engine::UILayer::Common));
  // If the screen did not open or does not implement IBoxAcquire, no callback will come, so the
  // refresh runs now.
  if (!flight) {
    refresh();
    return;
  }
  flight->ShowBoxAnim(won->GetStageType(), from, to, refresh);
  // The marker's own bubble goes only after its position and type have been read; the flying box
  // takes its place.
  won->HideRewardItem();
}

}  // namespace game

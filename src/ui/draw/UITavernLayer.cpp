/*
 * Runs the draw screen: two draw slots, one fed from the hero pool and one from the default pool,
 * an energy strip, and two tips that an event fills and shows. OnInit subscribes to the events and
 * hands the slots their pools, and Update hides the tips at each new press. Showing and hiding the
 * screen switch the player level display off and on through the top layer. Leaving by the back
 * button can also start a tutorial step on the main tab bar.
 */
#include "ui/draw/UITavernLayer.h"

#include "battle/field/GuideSteps.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/TavernData.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/panels/UIManager.h"
#include "engine/ui/Toggle.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/battle/ITopLayer.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainTab.h"

namespace game {
namespace {

constexpr const char* kPlayerLevel = "UIPlayerLevel";
constexpr float kTipRebuildDelay = 0.05f;
constexpr engine::Color kBackground{0.11f, 0.08f, 0.07f, 1.f};

// Null when the panel is not there or does not implement ITopLayer, so callers check the result.
ITopLayer* TopLayer() {
  return dynamic_cast<ITopLayer*>(engine::UIManager::GetByName(ITopLayer::kName));
}

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }

// Leaving the tavern at the stage where heroes open: the tutorial step on the heroes tab.
void StartHeroTabGuide() {
  engine::UIPanel* tabs = engine::UIManager::GetByName(UIMainTab::kName);
  engine::Transform* tab = tabs ? tabs->transform()->Find(UIMainTab::kHeroTabPath) : nullptr;
  auto* toggle = tab ? tab->gameObject()->GetComponent<engine::Toggle>() : nullptr;
  // Checked before the guide panel opens, so a missing tab leaves no guide panel open without a
  // target.
  if (!toggle) {
    engine::Log::Warning(
        "[UITavernLayer] the tab bar's heroes tab is not there: tutorial step 9 "
        "is not started");
    return;
  }
  auto* guide = dynamic_cast<IGuidePanel*>(
      engine::UIManager::OpenByName(GuideSteps::kGuidePanel, engine::UILayer::PopUp));
  if (!guide) return;
  // The "new hero" badge over the tab, bobbing a little lower.
  guide->ShowNewCapo(guide->GetWorldPos(tab, {0.f, 150.f, 0.f}),
                     guide->GetWorldPos(tab, {0.f, 130.f, 0.f}).y);
  GuideInitArgs args;
  args.guideIndex = UITavernLayer::kHeroTabGuide;
  // Both points are offsets from the tab that the guide turns into world positions, so they follow
  // the tab wherever the layout puts it.
  args.initPos = XY(guide->GetWorldPos(tab, {100.f, -60.f, 0.f}));
  args.endPos = XY(guide->GetWorldPos(tab, {0.f, 20.f, 0.f}));
  args.time = 0.2f;
  args.interactable = true;
  args.fingerToggle = toggle;
  guide->GuideInit(args);
}

ItemDrawSlot* AddSlot(const char* name, engine::Transform* parent, float y, const char* title) {
  return ItemDrawSlot::Build(*layout::Node(name, parent, {0.f, y}, {1000.f, 700.f})->gameObject(),
                             title);
}

ItemSlotTip* AddTip(const char* name, engine::Transform* parent) {
  return ItemSlotTip::Build(*layout::Node(name, parent, {0.f, 0.f}, {1000.f, 900.f})->gameObject());
}

}  // namespace

void UITavernLayer::Register() {
  engine::UIManager::Register<UITavernLayer>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UITavernLayer& panel) {
        engine::Transform* r = root.transform();
        layout::AddImage("Background", r, {}, {1080.f, 1920.f})->SetColor(kBackground);
        panel.BtnBack = layout::AddTextButton("BtnBack", r, {-390.f, 880.f}, "<");
        panel.BtnBack->rectTransform()->SetSizeDelta({200.f, 110.f});
        // Measured about their centres, this slot spans y 70 to 770, the next -680 to 20, and the
        // energy strip -900 to -740, so none of them overlap.
        panel.ItemActivityDraw = AddSlot("ItemActivityDraw", r, 420.f, "Capo recruit");
        panel.ItemDefaultDraw = AddSlot("ItemDefaultDraw", r, -330.f, "Soldier recruit");
        panel.ItemDrawEnergy = ItemDrawEnergy::Build(
            *layout::Node("ItemDrawEnergy", r, {0.f, -820.f}, {1000.f, 160.f})->gameObject());
        panel.itemHeroSlotTip = AddTip("itemHeroSlotTip", r);
        panel.itemSoldierSlotTip = AddTip("itemSoldierSlotTip", r);
      });
}

std::shared_ptr<engine::UIPanelData> UITavernLayer::CreateDefaultData() const {
  return std::make_shared<UITavernLayerData>();
}

void UITavernLayer::OnInit(engine::UIPanelData*) {
  auto& bus = EventListenerManager::Instance();
  // Both events close the screen without going through OnBack, so they do not start the tutorial
  // step.
  bus.AddEventListener(ListenerType::OnTopLayerChangeTo, this, [this] { CloseSelf(); });
  bus.AddEventListener(ListenerType::OnCloseTavernLayer, this, [this] { CloseSelf(); });
  // Removal is by owner, so it also covers the tips listener added further down. Each listener
  // captures this panel and must not outlive its time on screen.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  if (BtnBack) BtnBack->onClick.AddListener([this] { OnBack(); });

  const TavernData& tavern = GameDataMgr::Instance().TavernData();
  if (ItemDefaultDraw) ItemDefaultDraw->SetData(tavern.DrawPoolCfg(), false);
  if (ItemActivityDraw) ItemActivityDraw->SetData(tavern.HeroDrawPoolCfg(), true);
  if (ItemDrawEnergy) ItemDrawEnergy->Init();

  bus.AddEventListener(ListenerType::OnShowTavernTips, this, [this](const EventArgs& args) {
    const auto* soldiers = args.Get<TipDataArray>(0);
    const auto* heroes = args.Get<TipDataArray>(1);
    const std::optional<bool> hero = args.GetBool(2);
    // The last test asks whether the flag was passed at all, not whether it is true: false is a
    // valid value and picks the soldier tip below.
    if (!soldiers || !heroes || !hero) {
      engine::Log::Warning("[UITavernLayer] OnShowTavernTips without its tip records");
      return;
    }
    ItemSlotTip* tip = *hero ? itemHeroSlotTip.Get() : itemSoldierSlotTip.Get();
    if (!tip) return;
    tip->SetData(*soldiers, *heroes);
    tip->Show();
    // The delayed call captures copies of the handles and not the panel, and checks each one, so
    // it still works if the screen goes away within the 0.05 s.
    engine::Handle<ItemSlotTip> a = itemHeroSlotTip, b = itemSoldierSlotTip;
    layout::RunAfter(gameObject(), kTipRebuildDelay, [a, b] {
      if (a) a->RebuildContent();
      if (b) b->RebuildContent();
    });
  });
}

void UITavernLayer::OnShow() {
  engine::UIManager::CloseByName(kPlayerLevel);
  if (ITopLayer* top = TopLayer()) top->OnHidePlayerLevel();
}

// Undoes the hiding done in OnShow; the two must stay paired, or the player level would stay
// hidden after the tavern is left.
void UITavernLayer::OnHide() {
  if (ITopLayer* top = TopLayer()) top->OnShowPlayerLevel();
}

void UITavernLayer::Update() {
  // The count is tested first, so touch 0 is read only when there is one. A touch that also
  // registers as a mouse press still hides the tips just once.
  const bool touched = engine::Input::touchCount() > 0 &&
                       engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  if (engine::Input::GetMouseButtonDown(0) || touched) HideAllTips();
}

void UITavernLayer::HideAllTips() {
  if (ItemDrawEnergy) ItemDrawEnergy->HideTip();
  if (ItemActivityDraw) ItemActivityDraw->HideTip();
  if (ItemDefaultDraw) ItemDefaultDraw->HideTip();
  if (itemHeroSlotTip) itemHeroSlotTip->HideUnlessJustShown();
  if (itemSoldierSlotTip) itemSoldierSlotTip->HideUnlessJustShown();
}

// Closes first, then uses only constants and global data, so nothing here relies on the closed
// panel. The tutorial step starts only if it is not done yet and the player's stage equals
// kHeroTabGuideStage exactly; a later stage does not start it.
void UITavernLayer::OnBack() {
  CloseSelf();
  if (!GuideSteps::Done(kHeroTabGuide) &&
      GameDataMgr::Instance().PlayerData().Stage() == kHeroTabGuideStage)
    StartHeroTabGuide();
}

}  // namespace game

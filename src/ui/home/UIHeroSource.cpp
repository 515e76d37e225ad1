/*
 * Lists the places where one hero can be obtained and sends the player to the chosen one. Register
 * builds a row for each known source; OnInit takes the hero id from the panel data, hides the rows
 * and switches on those that the hero's config names and the player can use now. A go button
 * closes this panel and the hero detail through Leave, changes the home tab, opens the target
 * panel where there is one, and logs the choice last.
 */
#include "ui/home/UIHeroSource.h"

#include <string>

#include "config/ConfigRecords.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UIFristRecharge.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainRightBtn.h"
#include "ui/home/UIMainTab.h"

namespace game {
namespace {

constexpr std::int32_t kPackTaken = 2;

}  // namespace

void UIHeroSource::Register() {
  engine::UIManager::Register<UIHeroSource>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIHeroSource& panel) {
        engine::Transform* r = root.transform();
        panel.Mask = layout::AddButton("Mask", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* frame = layout::AddImage("Frame", r, {}, {900.f, 800.f});
        frame->SetColor({0.93f, 0.9f, 0.82f, 1.f});
        engine::Transform* f = frame->transform();
        panel.BtnClose = layout::AddButton("BtnClose", f, {390.f, 340.f}, {90.f, 90.f});
        layout::AddLabel(panel.BtnClose.Get(), "", "X");
        engine::RectTransform* rows =
            layout::Node("ContentSource", f, {0.f, -40.f}, {800.f, 600.f});
        panel.ContentSource = rows;
        // One row per source value, in value order: the tavern, the shop, the first purchase.
        struct Row {
          const char* name;
          const char* key;
          const char* label;
          // Points at the panel's own button field, so the loop that builds the rows can also
          // store each new button.
          engine::Handle<engine::Button>* go;
          const char* goName;
        };
        // The order matters: OnInit finds the row of source n as child n - 1, so a new source must
        // be added at the position that matches its value.
        const Row defs[] = {
            {"SourceCard", "UIHeroSource/Tavern", "Tavern", &panel.BtnCardGo, "BtnCardGo"},
            {"SourceCapo", "UIHeroSource/Shop", "Shop", &panel.BtnCapoGo, "BtnCapoGo"},
            {"SourcePurchase", "UIHeroSource/FirstPurchase", "First purchase", &panel.BtnPurchaseGo,
             "BtnPurchaseGo"}};
        // Places the rows at y = 200, 0 and -200; being 170 high, they leave gaps of 30.
        for (int i = 0; i < 3; ++i) {
          engine::Image* row = layout::AddImage(
              defs[i].name, rows, {0.f, 200.f - 200.f * static_cast<float>(i)}, {780.f, 170.f});
          row->SetColor(layout::kTrackColor);
          layout::AddText("Text", row->transform(), {-150.f, 0.f}, {440.f, 80.f},
                          engine::LocalizationManager::GetTranslation(defs[i].key, defs[i].label),
                          32);
          *defs[i].go = layout::AddTextButton(
              defs[i].goName, row->transform(), {220.f, 0.f},
              engine::LocalizationManager::GetTranslation("UIHeroSource/Go", "Go"));
        }
        // Overlaps the middle row's place, which works because OnInit shows this text just when no
        // row is visible.
        panel.TextTip = layout::AddText(
            "TextTip", f, {0.f, 0.f}, {700.f, 100.f},
            engine::LocalizationManager::GetTranslation("UIHeroSource/NoSource", "No source"), 32);
      });
}

void UIHeroSource::OnInit(engine::UIPanelData* data) {
  engine::Handle<UIHeroSource> self(this);
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(BtnClose.Get(), close);
  UIHelp::OnBtnClick(Mask.Get(), close);
  UIHelp::OnBtnClick(BtnCapoGo.Get(), [self] {
    if (self) self->GoToShop();
  });
  UIHelp::OnBtnClick(BtnCardGo.Get(), [self] {
    if (self) self->GoToTavern();
  });
  UIHelp::OnBtnClick(BtnPurchaseGo.Get(), [self] {
    if (self) self->GoToFirstPkg();
  });

  const auto* info = dynamic_cast<UIHeroSourceData*>(data);
  // Missing data or data of another type makes the cast give null, and the hero id becomes 0. If
  // the config has no record for the id, no row is shown and the tip appears.
  heroId = info ? info->data.soldierId : 0;
  engine::Transform* rows = ContentSource.Get();
  // Starts from all rows hidden, so the loop below needs to switch on just the ones that pass its
  // tests.
  if (rows)
    for (int i = 0; i < rows->childCount(); ++i) rows->GetChild(i)->gameObject()->SetActive(false);
  GameDataMgr& mgr = GameDataMgr::Instance();
  int shown = 0;
  if (const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(heroId)) {
    for (std::int32_t n : hero->HeroSource) {
      if (n <= 0) continue;
      // The tavern depends on its unlock and the first purchase on not being taken yet; the shop
      // has no condition of its own.
      if (n == Tavern && !mgr.IsFunctionUnlock(UnlockFunKey::Tavern)) continue;
      if (n == FirstPack && mgr.FirstRechargeData().state == kPackTaken) continue;
      // Skips a value without a row: with three rows, 3 selects child 2 while 4 is ignored.
      // Together with the test for n <= 0 this keeps the child index in range.
      if (!rows || n > rows->childCount()) continue;
      rows->GetChild(n - 1)->gameObject()->SetActive(true);
      // A source listed twice counts twice, which does not matter because the count is just
      // compared with zero.
      ++shown;
    }
  }
  if (TextTip) TextTip->gameObject()->SetActive(shown == 0);
}

// Both panels are closed before the tab event goes out, and callers open their target after this
// returns, so the new panel appears over the chosen tab. Callers must not read members afterwards.
void UIHeroSource::Leave(std::int32_t tab) {
  CloseSelf();
  engine::UIManager::CloseByName(UIMainHeroInfo::kName);
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainTab, EventArgs::Of(tab));
}

void UIHeroSource::Log(std::int32_t hero, std::int32_t goTo) {
  // Without an SDK facade the event is dropped and the navigation is unaffected.
  if (ISdkFacade* sdk = ISdkFacade::Get())
    sdk->logEvent("goToSourceOfHero",
                  {{"hero", std::to_string(hero)}, {"goTo", std::to_string(goTo)}});
}

// The panel may be gone once it closed: each go button keeps the hero id first.
void UIHeroSource::GoToShop() {
  const std::int32_t hero = heroId;
  Leave(static_cast<std::int32_t>(TabToggles::TabShop));
  Log(hero, 1);
}

void UIHeroSource::GoToTavern() {
  const std::int32_t hero = heroId;
  Leave(static_cast<std::int32_t>(TabToggles::TabMap));
  // The tavern is a panel rather than a tab, so the map tab is selected first and the panel opened
  // on top of it.
  engine::UIManager::OpenByName(UIMainRightBtn::kTavernPanel, engine::UILayer::Common);
  Log(hero, 2);
}

void UIHeroSource::GoToFirstPkg() {
  const std::int32_t hero = heroId;
  Leave(static_cast<std::int32_t>(TabToggles::TabMap));
  engine::UIManager::OpenByName(UIFristRecharge::kName, engine::UILayer::PopUp);
  Log(hero, 3);
}

}  // namespace game

/*
 * Builds a column of three pack buttons and keeps each one's visibility in step with game data.
 * Build creates the controls, and Start wires their clicks and subscribes to unlock changes.
 * RefreshButtons then reads the unlock flags and offer state afresh on each call, so the column
 * holds no copy that could go stale. The subscription is keyed by the column itself and ends in
 * OnDestroy.
 */
#include "ui/home/UIMainLeftBtn.h"

#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/ShopData.h"
#include "data/ShopManager.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// A null button is skipped, so a column lacking one control still refreshes the others.
void Show(engine::Button* btn, bool shown) {
  if (btn) btn->gameObject()->SetActive(shown);
}

// Callers step y by 200 for buttons 160 high, which leaves a gap of 40 between neighbours.
engine::Button* AddPackButton(const char* name, engine::Transform* root, float y, const char* key,
                              const char* fallback) {
  engine::Button* btn = layout::AddButton(name, root, {0.f, y}, {160.f, 160.f});
  layout::AddLabel(btn, key, fallback, {}, {}, 26);
  return btn;
}

}  // namespace

UIMainLeftBtn* UIMainLeftBtn::Build(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, {200.f, 600.f});
  auto* column = root->gameObject()->AddComponent<UIMainLeftBtn>();
  column->BtnFirstPkg =
      AddPackButton("BtnFirstPkg", root, 200.f, "UIMainLeftBtn/FirstPkg", "First pack");
  // The decoration stands beside the button, shown whether or not the button is.
  engine::Image* deco = layout::AddMark("img_fristpkg", root, {0.f, 270.f}, {120.f, 36.f});
  deco->SetColor(layout::kFillColor);
  column->img_fristpkg = deco->gameObject();
  column->BtnNovicePkg =
      AddPackButton("BtnNovicePkg", root, 0.f, "UIMainLeftBtn/NovicePkg", "Novice pack");
  column->BtnDailyPkg =
      AddPackButton("BtnDailyPkg", root, -200.f, "UIMainLeftBtn/DailyPkg", "Daily pack");
  return column;
}

void UIMainLeftBtn::Start() {
  UIHelp::OnBtnClick(BtnDailyPkg.Get(), [] {
    LogScreenEvent("playerClickEntrance", {{"entrance", "9"}});
    engine::UIManager::OpenByName(kDailyPackPanel, engine::UILayer::PopUp);
  });
  UIHelp::OnBtnClick(BtnFirstPkg.Get(), [] {
    LogScreenEvent("playerClickEntrance", {{"entrance", "6"}});
    engine::UIManager::OpenByName(kFirstPackPanel, engine::UILayer::PopUp);
  });
  UIHelp::OnBtnClick(BtnNovicePkg.Get(),
                     [] { ShopManager::Instance().MoveToItem(kPackSection, 0, false); });
  // The callback captures this, so it must not outlive the column; OnDestroy removes it by the
  // same owner pointer.
  EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                                                    [this] { RefreshButtons(); });
  // The listener reports only later changes, so the first state has to be set here.
  RefreshButtons();
}

void UIMainLeftBtn::OnDestroy() { EventListenerManager::Instance().RemoveEventListener(this); }

void UIMainLeftBtn::RefreshButtons() {
  GameDataMgr& data = GameDataMgr::Instance();
  Show(BtnFirstPkg.Get(),
       data.IsFunctionUnlock(UnlockFunKey::First_Purchase) && data.FirstRechargeData().state == 0);
  if (img_fristpkg) img_fristpkg->SetActive(true);
  // The row may be absent, in which case the button stays hidden. A buycount of 1 hides it too,
  // even while the function is unlocked.
  const ShopItemData* novice = data.ShopData().shopitemdata.find(kNovicePack);
  Show(BtnNovicePkg.Get(),
       data.IsFunctionUnlock(UnlockFunKey::Novice_Package) && novice && novice->buycount <= 0);
  Show(BtnDailyPkg.Get(), data.IsFunctionUnlock(UnlockFunKey::Daily_Package));
}

}  // namespace game

/*
 * Runs the button column at the right of the home screen, which folds out and in and leads to the
 * tavern. Build lays the controls out and Start binds them, subscribes to the unlock and red-dot
 * events and draws both states once. BtnUp and BtnDown take turns: each starts the animation that
 * hides it and shows the other, and both animations share the positions, the background and the
 * duration, so StopFolding has to clear the old tweens first.
 */
#include "ui/home/UIMainRightBtn.h"

#include "battle/field/GuideSteps.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/TavernData.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetLocalY(engine::Transform* t, float y) {
  engine::Vector3 p = t->localPosition();
  p.y = y;
  t->SetLocalPosition(p);
}

void SetScaleY(engine::Transform* t, float y) {
  engine::Vector3 s = t->localScale();
  s.y = y;
  t->SetLocalScale(s);
}

}  // namespace

// The column starts in the state that ShrinkAnimate ends in: BtnUp at startPosY, BtnDown hidden
// and LayoutExtend shown. The tavern button is not under LayoutExtend, so it stays when that is
// hidden.
UIMainRightBtn* UIMainRightBtn::Build(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, {200.f, 1000.f});
  auto* column = root->gameObject()->AddComponent<UIMainRightBtn>();
  engine::Image* bg = layout::AddMark("LayoutBg", root, {}, {180.f, 1000.f});
  bg->SetColor(layout::kStripColor);
  column->LayoutBg = bg->transform();
  engine::RectTransform* extend = layout::Node("LayoutExtend", root, {}, {180.f, 1000.f});
  column->LayoutExtend = extend->gameObject();
  // The tutorial finds the tavern button straight under the column.
  column->BtnTavern = layout::AddButton("BtnTavern", root, {0.f, 380.f}, {160.f, 160.f});
  layout::AddLabel(column->BtnTavern.Get(), "UIMainRightBtn/Tavern", "Tavern", {}, {}, 28);
  column->img_taverntips =
      layout::AddRedDot("img_taverntips", column->BtnTavern->transform(), {64.f, 64.f})
          ->gameObject();
  column->BtnUp = layout::AddButton("BtnUp", root, {0.f, column->startPosY}, {120.f, 80.f});
  layout::AddLabel(column->BtnUp.Get(), "", "^");
  column->BtnDown = layout::AddButton("BtnDown", root, {0.f, column->endPosY}, {120.f, 80.f});
  layout::AddLabel(column->BtnDown.Get(), "", "v");
  column->BtnDown->gameObject()->SetActive(false);
  return column;
}

void UIMainRightBtn::Start() {
  engine::Handle<UIMainRightBtn> self(this);
  // Each press goes through a handle to the column, so a press after its end does nothing.
  auto bind = [self](engine::Button* btn, void (UIMainRightBtn::*action)()) {
    UIHelp::OnBtnClick(btn, [self, action] {
      if (self) (self.Get()->*action)();
    });
  };
  bind(BtnUp.Get(), &UIMainRightBtn::ExtendAnimate);
  bind(BtnDown.Get(), &UIMainRightBtn::ShrinkAnimate);
  bind(BtnTavern.Get(), &UIMainRightBtn::ShowTavern);
  EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                                                    [this] { RefreshUnlock(); });
  EventMgr::Instance().AddListener(ListenerType::OnUpdateQuestRedTips, this,
                                   [this] { RefreshRedTips(); });
  RefreshUnlock();
  RefreshRedTips();
}

// The listeners registered in Start hold a bare this on two separate buses, so both must drop this
// owner before the column goes.
void UIMainRightBtn::OnDestroy() {
  EventListenerManager::Instance().RemoveEventListener(this);
  EventMgr::Instance().RemoveListener(this);
}

void UIMainRightBtn::RefreshUnlock() {
  if (BtnTavern)
    Show(BtnTavern->gameObject(), GameDataMgr::Instance().IsFunctionUnlock(UnlockFunKey::Tavern));
}

void UIMainRightBtn::RefreshRedTips() {
  Show(img_taverntips.Get(), GameDataMgr::Instance().TavernData().GetCanOpenBoxNum() > 0);
}

// BtnUp and BtnDown are used without a test here, so callers check them first, as both animations
// do.
void UIMainRightBtn::StopFolding() {
  // A fold or unfold still running gives way to the new one.
  engine::DOKill(engine::Handle<engine::Transform>(BtnUp->transform()));
  engine::DOKill(engine::Handle<engine::Transform>(BtnDown->transform()));
  engine::DOKill(LayoutBg);
}

void UIMainRightBtn::ExtendAnimate() {
  if (!BtnUp || !BtnDown || !LayoutBg) return;
  // This must come before LayoutExtend is hidden below: a shrink still running would otherwise
  // reach its end and show it again.
  StopFolding();
  Show(BtnUp->gameObject(), false);
  Show(BtnDown->gameObject(), true);
  // The button is put at the start of its path, wherever an interrupted run left it, so the move
  // covers the full way in extendAniTime.
  SetLocalY(BtnDown->transform(), startPosY);
  engine::DOLocalMoveY(BtnDown->transform(), endPosY, extendAniTime);
  Show(LayoutExtend.Get(), false);
  SetScaleY(LayoutBg.Get(), 1.f);
  engine::DOScaleY(LayoutBg, scaleY, extendAniTime);
}

// The reverse of ExtendAnimate, except that LayoutExtend comes back only once the background has
// its full height again.
void UIMainRightBtn::ShrinkAnimate() {
  if (!BtnUp || !BtnDown || !LayoutBg) return;
  StopFolding();
  Show(BtnDown->gameObject(), false);
  Show(BtnUp->gameObject(), true);
  SetLocalY(BtnUp->transform(), endPosY);
  engine::DOLocalMoveY(BtnUp->transform(), startPosY, extendAniTime);
  SetScaleY(LayoutBg.Get(), scaleY);
  // The completion holds its own handle to the object and not this, so it does not need the column
  // to be alive.
  engine::Handle<engine::GameObject> extend = LayoutExtend;
  engine::DOScaleY(LayoutBg, 1.f, extendAniTime).OnComplete([extend] {
    if (extend) extend->SetActive(true);
  });
}

void UIMainRightBtn::ShowTavern() {
  LogScreenEvent("playerClickEntrance", {{"entrance", "4"}});
  engine::UIManager::OpenByName(kTavernPanel, engine::UILayer::Common);
  // The tutorial starts only while it is not done and the stage is above kTavernGuideAfterStage;
  // at exactly that stage it does not start yet.
  if (GuideSteps::Done(kTavernGuide) ||
      GameDataMgr::Instance().PlayerData().Stage() <= kTavernGuideAfterStage)
    return;
  // The step names a control inside the tavern panel, so the panel is opened before the step
  // starts. Being static, the step outlives this call.
  static constexpr GuideStep kStep{kTavernGuide,   kTavernPanel, "ItemActivityDraw/BtnOne",
                                   {170.f, -70.f}, 0.2f,         false};
  GuideSteps::Start(kStep);
}

}  // namespace game

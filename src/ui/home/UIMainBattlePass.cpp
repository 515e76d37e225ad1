/*
 * Builds and drives a battle pass bar that draws from its own copy of the pass's experience and
 * level, curExp and curLevel. Awake, OnEnable and events with other payloads refresh that copy
 * through TakeFromPass, while a payload of level and experience starts AddExpAnim, which steps the
 * copy toward the target. Each change is drawn by UpdatePanel, which also lays the ticks and sets
 * the claim mark. Build has to bind the controls before it activates the object, since Awake uses
 * them.
 */
#include "ui/home/UIMainBattlePass.h"

#include "data/BattlePassData.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UIBattlePass.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr engine::Vector2 kSize{300.f, 150.f};
constexpr engine::Vector2 kBarSize{220.f, 30.f};

BattlePassData& Pass() { return GameDataMgr::Instance().BattlePassData(); }

}  // namespace

// Build and the overlay find these children by path, such as "PanelBattlePass/TextProgress", and
// UpdatePanel finds "lineRoot" under the slider. A name changed here has to change in those
// lookups too.
void UIMainBattlePass::BuildBar(engine::Transform* parent) {
  layout::AddText("TextLevel", parent, {-110.f, 0.f}, {80.f, 80.f}, "1", 44);
  engine::Slider* slider = layout::AddSlider("SliderBattlePass", parent, {40.f, -20.f}, kBarSize);
  engine::RectTransform* ticks = layout::Node("lineRoot", slider->transform(), {}, kBarSize);
  // The tick template, child 0.
  engine::Image* tick = layout::AddMark("Line", ticks, {}, {2.f, kBarSize.y});
  // Anchored at the left middle, so the x that LayTicks sets counts from the bar's left edge; from
  // the centre the ticks would run off its right end.
  tick->rectTransform()->SetAnchorMin({0.f, 0.5f});
  tick->rectTransform()->SetAnchorMax({0.f, 0.5f});
  tick->SetColor(layout::kStripColor);
  layout::AddText("TextProgress", parent, {40.f, 20.f}, {220.f, 40.f}, "", 24);
  layout::AddRedDot("ReceiveMark", parent, {130.f, 55.f})->gameObject()->SetActive(false);
}

UIMainBattlePass* UIMainBattlePass::Build(const std::string& name, engine::Transform* parent,
                                          engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, kSize);
  auto* own = root->gameObject()->AddComponent<engine::Canvas>();
  own->overrideSorting = true;
  own->sortingOrder = kOrder;
  // The widget's own canvas takes its own taps.
  root->gameObject()->AddComponent<engine::GraphicRaycaster>();
  engine::Button* button = layout::AddButton("PanelBattlePass", root, {}, kSize);
  engine::Transform* b = button->transform();
  layout::AddSlider("ProcessBar", b, {0.f, -60.f}, {280.f, 8.f});
  BuildBar(b);

  // Inactive while the component is added and its handles are set, so that Awake waits for the
  // activation below; sooner, it would hook the tap to an empty PanelBattlePass.
  root->gameObject()->SetActive(false);
  auto* widget = root->gameObject()->AddComponent<UIMainBattlePass>();
  widget->canvas = own;
  widget->PanelBattlePass = button;
  widget->TextProgress = widget->FindControl<engine::Text>("PanelBattlePass/TextProgress");
  widget->SliderBattlePass =
      widget->FindControl<engine::Slider>("PanelBattlePass/SliderBattlePass");
  widget->TextLevel = widget->FindControl<engine::Text>("PanelBattlePass/TextLevel");
  widget->ReceiveMark = widget->FindControl<engine::Image>("PanelBattlePass/ReceiveMark");
  widget->ProcessBar = widget->FindControl<engine::Slider>("PanelBattlePass/ProcessBar");
  root->gameObject()->SetActive(true);  // Awake and OnEnable: listeners, then the first fill
  return widget;
}

void UIMainBattlePass::LayTicks(engine::Transform* lineRoot, std::int32_t need) {
  if (!lineRoot || lineRoot->childCount() == 0) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(lineRoot);
  const float width = rt ? rt->rect().width : 0.f;
  engine::GameObject* tick = lineRoot->GetChild(0)->gameObject();
  // Ticks are added but not removed: need 10 clones up to 9, and a later need of 5 keeps them and
  // hides 5. A failed clone ends the loop, which otherwise would not reach its count.
  while (lineRoot->childCount() < need - 1)
    if (!engine::Instantiate(tick, lineRoot)) break;
  for (int k = 0; k < lineRoot->childCount(); ++k) {
    engine::Transform* t = lineRoot->GetChild(k);
    const bool shown = k < need - 1;
    t->gameObject()->SetActive(shown);
    // The division runs only for shown ticks, so need is at least 2 here. A width of 220 and need
    // 5 give x = 44, 88, 132 and 176, with no tick at either end.
    if (auto* r = dynamic_cast<engine::RectTransform*>(t); shown && r)
      r->SetAnchoredPosition({width / static_cast<float>(need) * static_cast<float>(k + 1), 0.f});
  }
}

bool UIMainBattlePass::CanClaimUpTo(std::int32_t level) {
  BattlePassData& pass = Pass();
  // The premium half counts only with IsVIP: an item with IsReceive1 set and IsReceive2 clear is a
  // claim for a premium player and nothing for others.
  for (const auto& item : pass.GetBattlePassItems())
    if (item->level <= level && (!item->IsReceive1 || (!item->IsReceive2 && pass.IsVIP)))
      return true;
  return false;
}

void UIMainBattlePass::Awake() {
  auto& bus = EventListenerManager::Instance();
  // These listeners hold a bare this, so OnDestroy has to take them off the bus.
  for (std::string_view event :
       {ListenerType::OnAddBattlePassExp, ListenerType::OnGetBattlePassItem,
        ListenerType::OnBuyBattlePassVip})
    bus.AddEventListener(event, this, [this](const EventArgs& a) { OnAddBattlePassExp(a); });
  bus.AddEventListener(ListenerType::OnSetBattlePassLayer, this, [this](const EventArgs& a) {
    if (auto order = a.GetInteger(0)) OnSetBattlePassLayer(static_cast<std::int32_t>(*order));
  });
  engine::Handle<UIMainBattlePass> self(this);
  UIHelp::OnBtnClick(PanelBattlePass.Get(), [self] {
    if (self) self->OnBtnOpenBattlePass();
  });
  TakeFromPass();
}

void UIMainBattlePass::OnEnable() {
  // Puts back the resting order, which a count-up or a layer event may have changed before the
  // widget was hidden.
  SetOrder(kOrder);
  TakeFromPass();
}

void UIMainBattlePass::OnDestroy() { EventListenerManager::Instance().RemoveEventListener(this); }

void UIMainBattlePass::TakeFromPass() {
  const BattlePassData& pass = Pass();
  curExp = pass.Exp;
  curLevel = pass.Level;
  UpdatePanel();
}

void UIMainBattlePass::SetOrder(int order) {
  if (canvas) canvas->sortingOrder = order;
}

void UIMainBattlePass::OnSetBattlePassLayer(std::int32_t order) { SetOrder(order); }

// Below the maximum the number is the level being worked toward: curLevel 4 with curExp 3 of 10
// gives a bar at 0.3, "3/10" and the number 5. A need of 0 or less empties the bar instead of
// dividing by zero.
void UIMainBattlePass::UpdatePanel() {
  const BattlePassData& pass = Pass();
  const std::int32_t need = pass.GetNextLvExp(curLevel);
  if (curLevel < pass.MaxLevel) {
    if (SliderBattlePass)
      SliderBattlePass->SetValue(need > 0 ? static_cast<float>(curExp) / static_cast<float>(need)
                                          : 0.f);
    if (TextProgress) TextProgress->SetText(std::to_string(curExp) + "/" + std::to_string(need));
    if (TextLevel) TextLevel->SetText(std::to_string(curLevel + 1));
  } else {
    if (SliderBattlePass) SliderBattlePass->SetValue(1.f);
    if (TextProgress)
      TextProgress->SetText(engine::LocalizationManager::GetTranslation("UiBattlePass/Max", "MAX"));
    if (TextLevel) TextLevel->SetText(std::to_string(pass.MaxLevel));
  }
  if (SliderBattlePass) LayTicks(SliderBattlePass->transform()->Find("lineRoot"), need);
  // Goes by the shown level, so during a count-up a reward of the new level is marked only after
  // the jump.
  if (ReceiveMark) ReceiveMark->gameObject()->SetActive(CanClaimUpTo(curLevel));
}

void UIMainBattlePass::OnBtnOpenBattlePass() {
  if (ISdkFacade* sdk = ISdkFacade::Get())
    sdk->logEvent("playerClickEntrance", {{"entrance", "7"}});
  engine::UIManager::OpenByName(UIBattlePass::kName, engine::UILayer::PopUp);
}

void UIMainBattlePass::OnAddBattlePassExp(const EventArgs& args) {
  const auto level = args.size() == 2 ? args.GetInteger(0) : std::nullopt;
  const auto exp = args.size() == 2 ? args.GetInteger(1) : std::nullopt;
  if (level && exp) {
    if (gameObject()->activeInHierarchy())
      StartCoroutine(
          AddExpAnim(static_cast<std::int32_t>(*level), static_cast<std::int32_t>(*exp)));
    return;  // an inactive widget takes the pass's values when it is enabled again
  }
  TakeFromPass();
}

engine::Routine UIMainBattlePass::AddExpAnim(std::int32_t targetLv, std::int32_t targetExp) {
  SetOrder(kCountOrder);
  // A rise of several levels counts to the first level's need, then jumps to the target.
  std::int32_t end = Pass().GetNextLvExp(curLevel);
  // On an unchanged level the bar counts straight to the target. Otherwise, from level 3 with 7 of
  // 10 to level 4 with 2, it shows 7, 8, 9, 10 and then jumps to 2.
  if (curLevel >= targetLv) end = targetExp;
  co_await engine::WaitForSeconds(kCountDelay);
  for (std::int32_t i = curExp; i <= end; ++i) {
    curExp = i;
    UpdatePanel();
    co_await engine::WaitForSeconds(kCountStep);
  }
  curExp = targetExp;
  curLevel = targetLv;
  UpdatePanel();
  co_await engine::WaitForSeconds(kCountHold);
  SetOrder(kOrder);
}

}  // namespace game

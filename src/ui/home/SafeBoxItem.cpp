/*
 * Keeps the idle-reward safe in step with the idle time. Build makes a 3D model in the scene and a
 * widget that owns it; OnInit then picks the look, swaps it in and schedules the tutorial check.
 * Activation, the map tab and the refresh event lead to that same OnInit. Widget and model are
 * separate object trees, so OnEnable, OnDisable and OnDestroy pass showing, hiding and destruction
 * on to the model. OnClick stores the flag that keeps the tutorial step from appearing again.
 */
#include "ui/home/SafeBoxItem.h"

#include <vector>

#include "battle/field/GameMain.h"
#include "battle/field/GuideSteps.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/PlayerDataInfo.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/panels/UIManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "foundation/CameraUtil.h"
#include "foundation/Click3DObject.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIOfflineLayer.h"

namespace game {
namespace {

constexpr float kGuideDelay = 0.5f;  // real seconds

// One look of the safe: an object with its looping animation.
engine::Animator* AddLook(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* anim = go->AddComponent<engine::Animator>();
  anim->SetController(engine::RuntimeAnimatorController::Create(
      name, std::vector<engine::AnimationClipData>{{"idle", 1.f, true, {}}}));
  return anim;
}

void Show(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// The comparisons are strict, so a time equal to a threshold takes the next look: with thresholds
// 60, 120 and 180, an idle time of 120 gives Middle. The thresholds have to rise, because the
// first match wins.
SafeBoxItem::Look SafeBoxItem::LookFor(std::int64_t idle) {
  const auto& t = ConstValue::OFFLINE_TIMES;
  if (idle < t[0]) return Look::Empty;
  if (idle < t[1]) return Look::Little;
  if (idle < t[2]) return Look::Middle;
  return Look::Full;
}

SafeBoxItem* SafeBoxItem::Build(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos) {
  engine::RectTransform* root = layout::Node(name, parent, pos, {240, 240});
  // The model first, so that the widget's own start-up finds it.
  engine::GameObject* half = engine::GameObject::Find(GameMain::kHomeScene, true);
  // Without the home scene object the model gets a null parent.
  engine::GameObject* model =
      engine::GameObject::Create("SafeBox", half ? half->transform() : nullptr);
  model->transform()->SetPosition(kModelPosition);
  model->SetActive(false);  // shown while the widget is active
  engine::GameObject* cube = engine::GameObject::Create("CubeCollider", model->transform());
  // The tap target is a child of its own beside the looks, so it stays active whichever look is
  // shown.
  cube->AddComponent<engine::BoxCollider>()->size = {4.f, 4.f, 4.f};
  auto* click = cube->AddComponent<Click3DObject>();
  engine::Animator* empty = AddLook("SafeBoxEmpty", model->transform());
  engine::Animator* little = AddLook("SafeBoxLittle", model->transform());
  engine::Animator* middle = AddLook("SafeBoxMiddlel", model->transform());
  engine::GameObject* full = engine::GameObject::Create("SafeBoxFull", model->transform());
  engine::Animator* fullAnim = AddLook("SafeBoxFullAnim", full->transform());

  // The component is added to an inactive object so that Awake and OnEnable wait until the handles
  // below are set. On an active object Awake would find no CubeCollider and the tap would not be
  // bound.
  root->gameObject()->SetActive(false);
  auto* safe = root->gameObject()->AddComponent<SafeBoxItem>();
  safe->SafeBox = model;
  safe->CubeCollider = click;
  safe->SafeBoxEmpty = empty;
  safe->SafeBoxLittle = little;
  safe->SafeBoxMiddlel = middle;
  safe->SafeBoxFull = full;
  safe->SafeBoxFullAnim = fullAnim;
  root->gameObject()->SetActive(true);  // Awake and OnEnable: listeners, then the rebuild
  return safe;
}

void SafeBoxItem::Awake() {
  auto& bus = EventListenerManager::Instance();
  // These subscriptions last until OnDestroy, not OnDisable, so a hidden widget still rebuilds on
  // them and has the current look when it is shown again.
  bus.AddEventListener(ListenerType::OnRefreshOfflineReward, this,
                       [this](const EventArgs&) { OnInit(); });
  bus.AddEventListener(ListenerType::OnSelectedTab, this, [this](const EventArgs& args) {
    if (args.GetText(0) == kMapTab) OnInit();
  });
  if (CubeCollider)
    CubeCollider->AddListener([this] { OnClick(); }, CubeCollider->gameObject()->name());
}

void SafeBoxItem::OnEnable() {
  Show(SafeBox, true);
  OnInit();
}

void SafeBoxItem::OnDisable() { Show(SafeBox, false); }

void SafeBoxItem::OnDestroy() {
  EventListenerManager::Instance().RemoveEventListener(this);
  // Raising the counter makes a check still waiting in ShowGuideUi stale.
  ++guideCheck_;
  if (CubeCollider) CubeCollider->RemoveAllListener();
  // The model does not hang under the widget, so it would stay in the scene if it were not
  // destroyed here.
  if (SafeBox) engine::Destroy(SafeBox.Get());
}

void SafeBoxItem::HideSafeBox() {
  for (const auto& a : {SafeBoxEmpty, SafeBoxLittle, SafeBoxMiddlel})
    if (a) a->gameObject()->SetActive(false);
  // The full look is switched through its parent object; its animator below keeps its own active
  // state.
  Show(SafeBoxFull, false);
}

void SafeBoxItem::OnInit() {
  const std::int64_t idle = GameDataMgr::Instance().calculateIdleRewardTime();
  look_ = LookFor(idle);
  HideSafeBox();
  switch (look_) {
    case Look::Empty:
      curAnimator = SafeBoxEmpty;
      break;
    case Look::Little:
      curAnimator = SafeBoxLittle;
      break;
    case Look::Middle:
      curAnimator = SafeBoxMiddlel;
      break;
    case Look::Full:
      // The parent has to be active as well, or activating the animator's object would show
      // nothing.
      Show(SafeBoxFull, true);
      curAnimator = SafeBoxFullAnim;
      break;
  }
  if (curAnimator) curAnimator->gameObject()->SetActive(true);
  ShowGuideUi(idle);
}

void SafeBoxItem::ShowGuideUi(std::int64_t idle) {
  // Each rebuild takes a new number, and the delayed call goes on only if its number is still the
  // latest. Two rebuilds within half a second, numbered 1 and 2, thus lead to one check, the
  // second.
  const std::uint64_t check = ++guideCheck_;
  engine::Handle<SafeBoxItem> self(this);
  engine::DOTween::DelayedCall(
      kGuideDelay,
      [self, check, idle] {
        // A safe hidden meanwhile (another tab) shows no step.
        if (!self || self->guideCheck_ != check || !self->gameObject()->activeInHierarchy()) return;
        // The flag is read when the delay is over, so a tap made during the wait already counts.
        if (engine::PlayerPrefs::GetInt(kGuideFlag, 0) != 0) return;
        if (idle < ConstantTable::NumInt(ConstKey::PlayerMaxOfflineHour)) return;
        engine::UIPanel* map = engine::UIManager::GetByName(kMapTab);
        if (!map || !self->CubeCollider) return;
        // The collider's place in the 3D scene becomes a point p on the map page; the two guide
        // positions are offsets from it.
        const engine::Vector3 p = CameraUtil::WorldToScreenPoint(
            map->transform(), self->CubeCollider->transform()->position());
        auto* guide = dynamic_cast<IGuidePanel*>(
            engine::UIManager::OpenByName(GuideSteps::kGuidePanel, engine::UILayer::PopUp));
        // The cast gives null when no panel opened or when the panel is not a guide, and the step
        // is then dropped.
        if (!guide) return;
        // The overlay and the map page both fill the screen: a point of the page is the same
        // point of the overlay.
        const engine::Vector3 start =
            guide->GetWorldPos(map->transform(), p + engine::Vector3{145.f, -100.f, 0.f});
        const engine::Vector3 end =
            guide->GetWorldPos(map->transform(), p + engine::Vector3{0.f, 100.f, 0.f});
        GuideInitArgs args;
        args.guideIndex = kGuideStep;
        args.initPos = {start.x, start.y};
        args.endPos = {end.x, end.y};
        args.time = 0.28f;
        args.interactable = true;
        args.tipsPos = 600.f;
        guide->GuideInit(args);
      },
      true)
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

void SafeBoxItem::OnClick() {
  if (engine::PlayerPrefs::GetInt(kGuideFlag, 0) == 0) engine::PlayerPrefs::SetInt(kGuideFlag, 1);
  // Without an SDK the event is skipped, but the reward screen still opens.
  if (ISdkFacade* sdk = ISdkFacade::Get())
    sdk->logEvent("playerClickSafe",
                  {{"level", std::to_string(GameDataMgr::Instance().PlayerData().Stage())}});
  engine::UIManager::OpenByName(UIOfflineLayer::kName, engine::UILayer::PopUp);
}

}  // namespace game

/*
 * Lays one tutorial step over the screen and ends it when the player taps. OnInit sets the base
 * closePanelAction, which stores the flag of guideIndex and closes; GuideInit then wraps the
 * caller's callbacks around it, so OnInit has to run first. GuideInit goes on to place the
 * highlight, bind its click, start the finger loop and set the tip. A tap on the highlight runs
 * the close action and then the target's own click; a tap on the background runs the close action
 * and then cancelAction.
 */
#include "ui/guide/UIGuide.h"

#include <utility>

#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UISystem.h"
#include "foundation/LogTap.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {
constexpr const char* kIdleAnim = "idle";
constexpr const char* kTapAnim = "dianji";
// The overlay's own colours: a light veil, so the target stays readable under it.
constexpr engine::Color kVeilColor{0.f, 0.f, 0.f, 0.35f};
constexpr engine::Color kHighlightColor{1.f, 0.92f, 0.45f, 0.25f};

engine::Vector3 XY0(engine::Vector2 v) { return {v.x, v.y, 0.f}; }

// The highlight takes the target's world position and, for a UI element, its size.
void CoverTarget(engine::RectTransform* highlight, const engine::Transform* target) {
  highlight->SetPosition(target->position());
  // A target that is a plain Transform gives only its position: the highlight keeps the size it
  // had, 200 by 200 unless an earlier target changed it.
  if (const auto* rect = dynamic_cast<const engine::RectTransform*>(target))
    highlight->SetSizeDelta(rect->rect().size());
}
}  // namespace

// FlagKey(3) gives "guide_3". The text is a saved key, so changing it would orphan the flags
// already stored.
std::string UIGuide::FlagKey(int step) { return "guide_" + std::to_string(step); }

void UIGuide::Register() {
  engine::UIManager::Register<UIGuide>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIGuide& panel) {
        engine::Transform* r = root.transform();
        panel.Bg = layout::AddButton("Bg", r, {}, {1080.f, 1920.f}, kVeilColor);
        panel.Btn = layout::AddButton("Btn", r, {}, {200.f, 200.f}, kHighlightColor);
        panel.Tips = layout::AddMark("Tips", r, {}, {800.f, 140.f});
        panel.Tips->SetColor(layout::kStripColor);
        panel.TipsText = layout::AddText("TipsText", panel.Tips->transform(), {}, {760.f, 120.f},
                                         "", layout::kLabelSize);
        panel.TipsText->raycastTarget = false;
        panel.Tips->gameObject()->SetActive(false);
        panel.NewCapo = layout::AddMark("NewCapo", r, {}, {120.f, 60.f});
        panel.NewCapo->SetColor(layout::kRedDotColor);
        panel.NewCapo->gameObject()->SetActive(false);
        // The finger is drawn at the scale GuideInit gives it: its picture is sized for that.
        engine::RectTransform* finger = layout::Node("Finger", r, {}, {1.f, 1.f});
        panel.Finger = finger->gameObject()->AddComponent<engine::SkeletonAnimation>();
        panel.Finger->SetSkeletonData({{{kIdleAnim, 1.f}, {kTapAnim, 0.3f}}});
        // Sizes here are multiplied by kFingerScale: 0.9 by 1.3 at scale 70 comes out as 63 by 91.
        layout::AddMark("FingerIcon", finger, {0.4f, -0.6f}, {0.9f, 1.3f})
            ->SetColor({1.f, 0.86f, 0.72f, 1.f});
        panel.PointMark = layout::Node("Point", r, {}, {10.f, 10.f});
      });
}

std::shared_ptr<engine::UIPanelData> UIGuide::CreateDefaultData() const {
  return std::make_shared<UIGuideData>();
}

void UIGuide::OnInit(engine::UIPanelData*) {
  engine::Handle<UIGuide> self(this);
  // guideIndex is read when the action runs, not when it is made, so the flag belongs to the
  // latest accepted step. Before any GuideInit it is 0, which stores nothing and logs an error.
  closePanelAction = [self] {
    if (!self) return;
    if (self->guideIndex >= kFirstStep && self->guideIndex <= kLastStep)
      engine::PlayerPrefs::SetInt(FlagKey(self->guideIndex), 1);
    else
      WriteLog(LogKind::Error, "[UIGuide] step " + std::to_string(self->guideIndex) +
                                   " is not a tutorial step: no flag stored");
    self->CloseSelf();
  };
  UIHelp::OnBtnClick(Bg.Get(), [self] {
    if (!self) return;
    // Both are copied first: the close ends the overlay's own state.
    const std::function<void()> close = self->closePanelAction;
    const std::function<void()> cancel = self->cancelAction;
    if (close) close();
    if (cancel) cancel();
  });
}

// The finger sequence is also linked to the panel's object, but the badge's endless bob is not, so
// it has to be stopped here.
void UIGuide::OnClose() {
  sequence.Kill();
  badgeBob_.Kill();
  if (NewCapo) NewCapo->gameObject()->SetActive(false);
}

void UIGuide::GuideInit(const GuideInitArgs& args) {
  // The range is checked before anything is changed, so a refused call leaves a step already
  // showing intact.
  if (args.guideIndex < kFirstStep || args.guideIndex > kLastStep) {
    WriteLog(LogKind::Error, "[UIGuide] GuideInit with step " + std::to_string(args.guideIndex) +
                                 ", which is not a tutorial step (" + std::to_string(kFirstStep) +
                                 " to " + std::to_string(kLastStep) + "): refused");
    // A fresh overlay without a step closes; one showing a step keeps it.
    if (guideIndex == 0) CloseSelf();
    return;
  }
  if (args.closeCallback) {
    // The earlier action is moved into the new one and runs first, so the flag is stored and the
    // panel closed before the callback. On an overlay that is still open, a further GuideInit adds
    // to the chain: callbacks of earlier calls run too, oldest first.
    closePanelAction = [before = std::move(closePanelAction), after = args.closeCallback] {
      if (before) before();
      after();
    };
  }
  if (args.cancelEvent) {
    cancelAction = [before = std::move(cancelAction), after = args.cancelEvent] {
      if (before) before();
      after();
    };
  }
  guideIndex = args.guideIndex;
  PlaceHighlight(args);
  BindHighlight(args);
  StartFinger(args);
  SetInteractable(args.interactable);
  ShowTip(args.tips, args.tipsPos);
}

// Later sources override earlier ones: the toggle beats btnPos, which beats btnTrans, which beats
// fingerBtn. btnPos only moves the highlight, so together with fingerBtn the button's size is
// kept. A zero btnPos counts as not given, so the world origin cannot be asked for this way.
void UIGuide::PlaceHighlight(const GuideInitArgs& args) {
  engine::RectTransform* highlight = dynamic_cast<engine::RectTransform*>(Btn->transform());
  if (args.fingerBtn) CoverTarget(highlight, args.fingerBtn->transform());
  if (args.btnTrans) CoverTarget(highlight, args.btnTrans);
  if (args.btnPos != engine::Vector3{}) highlight->SetPosition(args.btnPos);
  if (args.fingerToggle) CoverTarget(highlight, args.fingerToggle->transform());
}

void UIGuide::BindHighlight(const GuideInitArgs& args) {
  engine::Handle<UIGuide> self(this);
  const engine::Handle<engine::Button> target(args.fingerBtn);
  const engine::Handle<engine::Toggle> toggle(args.fingerToggle);
  // An empty handle alone cannot tell a target that was never given from one destroyed since;
  // these flags keep the two cases apart.
  const bool hadButton = args.fingerBtn != nullptr;
  const bool hadToggle = args.fingerToggle != nullptr;
  const int step = args.guideIndex;
  UIHelp::OnBtnClick(
      Btn.Get(), [self, target, toggle, hadButton, hadToggle, step, click = args.btnClickEvent] {
        if (!self) return;
        if ((hadButton && !target) || (hadToggle && !toggle)) {
          // The screen under the step went away: the player did not do the step.
          WriteLog(LogKind::Warning, "[UIGuide] the target of step " + std::to_string(step) +
                                         " is gone: the step closes without its flag");
          self->CloseSelf();
          return;
        }
        // Copied, then run before the target's click, so the target's handler starts with the step
        // already stored.
        const std::function<void()> close = self->closePanelAction;
        if (close) close();
        if (click) click();
        // The highlight takes the tap in the target's place, so the click is passed on by hand.
        // The toggle is set on, not flipped, so one already on stays on.
        if (target) target->onClick.Invoke();
        if (toggle) toggle->SetIsOn(true);
      });
}

// Each pass moves to the target, taps and returns twice, then rests. With args.time at 0.5 s that
// is 2 * (0.5 + 0.6 + 0.5) + 1 = 4.2 s.
void UIGuide::StartFinger(const GuideInitArgs& args) {
  engine::Transform* finger = Finger->transform();
  const engine::Vector3 from = XY0(args.initPos);
  const engine::Vector3 to = XY0(args.endPos);
  finger->SetPosition(from);
  // A negative x scale mirrors the finger, for targets it should point at from the other side.
  const float sx = args.reverse ? -kFingerScale : kFingerScale;
  finger->SetLocalScale({sx, kFingerScale, kFingerScale});
  finger->SetLocalEulerAngles({0.f, 0.f, args.initAngle});
  Finger->AnimationState().SetAnimation(0, kIdleAnim, false);
  loop_ = std::make_shared<FingerLoop>();

  sequence.Kill();
  const engine::Handle<engine::Transform> f(finger);
  const engine::Handle<engine::SkeletonAnimation> skeleton(Finger.Get());
  auto tap = [skeleton] {
    if (skeleton) skeleton->AnimationState().SetAnimation(0, kTapAnim, false);
  };
  const std::shared_ptr<FingerLoop> loop = loop_;
  // A pause is a tween of a number nothing displays; only its duration matters. The shared pointer
  // keeps that number alive as long as a tween uses it.
  auto pause = [loop](float seconds) {
    return engine::DOTween::To([loop] { return loop->timer; }, [loop](float v) { loop->timer = v; },
                               1.f, seconds);
  };
  sequence = engine::DOTween::Sequence();
  for (int i = 0; i < 2; ++i) {
    sequence.Append(engine::DOMove(f, to, args.time))
        .AppendCallback(tap)
        .Append(pause(kTapPause))
        .Append(engine::DOMove(f, from, args.time));
  }
  sequence.Append(pause(kLoopPause))
      .SetDelay(kStartDelay)
      .SetLoops(-1)
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

// With on false the overlay is for show only: neither button can end the step, so the close must
// come from outside.
void UIGuide::SetInteractable(bool on) {
  Btn->SetInteractable(on);
  Bg->SetInteractable(on);
  // A control that is not interactable still takes the pointer: both let touches through to
  // the game instead.
  if (auto* image = Bg->GetComponent<engine::Image>()) image->raycastTarget = on;
  if (auto* image = Btn->GetComponent<engine::Image>()) image->raycastTarget = on;
}

void UIGuide::ShowTip(const std::string& tips, float tipsPos) {
  if (tips.empty()) {
    // Needed on reuse, since an earlier step may have left its tip visible.
    Tips->gameObject()->SetActive(false);
    return;
  }
  Tips->transform()->SetLocalPosition({0.f, tipsPos, 0.f});
  Tips->gameObject()->SetActive(true);
  TipsText->SetText(tips);
}

// Lets the scene do the conversion: a temporary child is placed at deltaV in the parent's local
// space and its world position read. Under an unrotated, unscaled parent at (100, 200), an offset
// of (10, 0) gives (110, 200). It is destroyed immediately, so no extra child remains on return.
// Without a parent, deltaV comes back unchanged.
engine::Vector3 UIGuide::GetWorldPos(engine::Transform* parent, engine::Vector3 deltaV) {
  if (!parent) {
    WriteLog(LogKind::Error, "[UIGuide] GetWorldPos without a parent");
    return deltaV;
  }
  engine::RectTransform* temp = engine::UI::CreateElement("temp", parent);
  temp->SetLocalScale(engine::Vector3::one());
  temp->SetLocalPosition(deltaV);
  const engine::Vector3 world = temp->position();
  engine::DestroyImmediate(temp->gameObject());
  return world;
}

engine::Transform* UIGuide::Point() { return PointMark.Get(); }

// Moves PointMark and leaves it there, so the transform returned by Point() shifts with each call.
engine::Vector3 UIGuide::ScreenToWorldPos(engine::Vector3 rectPosition) {
  PointMark->SetLocalPosition(rectPosition);
  return PointMark->position();
}

// Bobs between the y of intPos and endY, both in world space, 0.4 s each way. The position is set
// before the tween is made because the tween starts from where the badge stands.
void UIGuide::ShowNewCapo(engine::Vector3 intPos, float endY) {
  badgeBob_.Kill();
  NewCapo->gameObject()->SetActive(true);
  NewCapo->transform()->SetPosition(intPos);
  badgeBob_ =
      engine::DOMoveY(engine::Handle<engine::Transform>(NewCapo->transform()), endY, kBadgeBobTime)
          .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game

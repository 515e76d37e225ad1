/*
 * Shows in a loop how a hero card is dragged into a truck, and stores a flag when the player
 * closes it. The panel opens with Child hidden, and its close buttons with it; ShowPanel reveals
 * the content and builds the loop. Within a pass the tweens move the finger and card, while two
 * callbacks swap which pictures are visible. The loop is held in sequence_, which OnClose kills.
 */
#include "ui/guide/UIGuideDragCapo.h"

#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {
constexpr const char* kIdleAnim = "idle";
constexpr const char* kTapAnim = "dianji";
constexpr engine::Color kVeilColor{0.f, 0.f, 0.f, 0.6f};
constexpr engine::Color kTruckColor{0.45f, 0.5f, 0.55f, 1.f};
constexpr engine::Color kHeroColor{1.f, 0.78f, 0.2f, 1.f};

void SetShown(const engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void UIGuideDragCapo::Register() {
  engine::UIManager::Register<UIGuideDragCapo>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIGuideDragCapo& panel) {
        panel.Child = layout::Stretch("Child", root.transform());
        engine::Transform* c = panel.Child.Get();
        panel.Close = layout::AddButton("Close", c, {}, {1080.f, 1920.f}, kVeilColor);
        panel.CloseBtn = layout::AddButton("CloseBtn", c, {420.f, 760.f}, {110.f, 110.f});
        panel.EmptyCar = layout::AddMark("EmptyCar", c, {0.f, 260.f}, {360.f, 200.f});
        panel.EmptyCar->SetColor(kTruckColor);
        // Same place and size as EmptyCar, so switching between the two looks like one truck being
        // filled.
        panel.PeopleCar = layout::AddMark("PeopleCar", c, {0.f, 260.f}, {360.f, 200.f});
        panel.PeopleCar->SetColor(kTruckColor);
        // Placed relative to the truck: with the truck at (0, 260), an offset of (-6, -57) puts
        // the hero at (-6, 203) in Child's space. Its size matches the loose card's, so the swap
        // causes no jump in size.
        layout::AddMark("Hero", panel.PeopleCar->transform(), {-6.f, -57.f}, {120.f, 150.f})
            ->SetColor(kHeroColor);
        panel.People = layout::AddMark("People", c, {kCardPos.x, kCardPos.y}, {120.f, 150.f});
        panel.People->SetColor(kHeroColor);
        engine::RectTransform* finger = layout::Node("FingerSkeleton", c, {60.f, -520.f});
        panel.FingerSkeleton = finger->gameObject()->AddComponent<engine::SkeletonAnimation>();
        panel.FingerSkeleton->SetSkeletonData({{{kIdleAnim, 1.f}, {kTapAnim, 0.3f}}});
        layout::AddMark("FingerIcon", finger, {30.f, -45.f}, {60.f, 90.f})
            ->SetColor({1.f, 0.86f, 0.72f, 1.f});
        panel.Child->gameObject()->SetActive(false);
      });
}

std::shared_ptr<engine::UIPanelData> UIGuideDragCapo::CreateDefaultData() const {
  return std::make_shared<UIGuideDragCapoData>();
}

void UIGuideDragCapo::OnInit(engine::UIPanelData*) {
  engine::Handle<UIGuideDragCapo> self(this);
  // The flag is stored first: the close ends the panel.
  auto close = [self] {
    // Stored outside the guard, so the flag is written even if the panel has already gone.
    engine::PlayerPrefs::SetInt(kFlag, 1);
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(Close.Get(), close);
  UIHelp::OnBtnClick(CloseBtn.Get(), close);
}

void UIGuideDragCapo::OnClose() { sequence_.Kill(); }

// May be called again while showing: the old sequence is killed and a new one built, so two loops
// never move the same finger and card.
void UIGuideDragCapo::ShowPanel() {
  Child->gameObject()->SetActive(true);
  FingerSkeleton->AnimationState().SetAnimation(0, kIdleAnim, false);
  pause_ = std::make_shared<Pause>();

  const engine::Handle<engine::Transform> finger(FingerSkeleton->transform());
  const engine::Handle<engine::Transform> card(People->transform());
  const engine::Handle<engine::SkeletonAnimation> skeleton(FingerSkeleton.Get());
  const engine::Handle<UIGuideDragCapo> self(this);
  // Waits by tweening a number that is not displayed, so only the duration counts. Each tween
  // shares ownership of the Pause, which stays valid even after pause_ is replaced.
  auto pause = [p = pause_](float seconds) {
    return engine::DOTween::To([p] { return p->timer; }, [p](float v) { p->timer = v; }, 1.f,
                               seconds);
  };
  // Each loop starts with the card beside the empty truck; it ends with the card seated.
  auto atStart = [self] {
    if (!self) return;
    SetShown(self->EmptyCar.Get(), true);
    SetShown(self->PeopleCar.Get(), false);
    SetShown(self->People.Get(), true);
    SetShown(self->FingerSkeleton.Get(), true);
  };
  // The full truck carries its own hero picture, so the loose card is hidden in the same step, or
  // two heroes would show.
  auto seated = [self] {
    if (!self) return;
    SetShown(self->EmptyCar.Get(), false);
    SetShown(self->PeopleCar.Get(), true);
    SetShown(self->People.Get(), false);
    SetShown(self->FingerSkeleton.Get(), false);
  };

  sequence_.Kill();
  sequence_ = engine::DOTween::Sequence();
  // The callback sits inside the sequence at time 0, so it runs again on every pass. Finger and
  // card then travel as joined tweens of equal length, which makes both arrive before seated swaps
  // the pictures.
  sequence_.InsertCallback(0.f, atStart)
      .Append(engine::DOLocalMove(finger, kCardPos, kToCardTime))
      .AppendCallback([skeleton] {
        // Plays the tap once, without looping, as the finger reaches the card; the pause that
        // follows holds the finger still before the drag.
        if (skeleton) skeleton->AnimationState().SetAnimation(0, kTapAnim, false);
      })
      .Append(pause(kTapPause))
      .Append(engine::DOLocalMove(finger, kFingerTruckPos, kDragTime))
      .Join(engine::DOLocalMove(card, kCardTruckPos, kDragTime))
      .AppendCallback(seated)
      .Append(pause(kLoopPause))
      .SetDelay(kStartDelay)
      .SetLoops(-1)
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

}  // namespace game

/*
 * Shows two soldiers merging in an endless picture loop and stores a flag once the player closes
 * it. OnInit wires both close buttons to one action, hides the content and schedules ShowContent,
 * which builds the loop from tweens on the images laid out by Register. The main loop lives in
 * sequence_, and each pass starts a separate badge animation in badge_; OnClose has to stop both.
 */
#include "ui/guide/UIComposeGuide.h"

#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenTargets.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {
constexpr engine::Color kVeilColor{0.f, 0.f, 0.f, 0.6f};
constexpr engine::Color kSoldierColor{0.55f, 0.85f, 1.f, 1.f};
constexpr engine::Color kFlashColor{1.f, 1.f, 0.8f, 0.8f};

// Needs a live image, since it is dereferenced at once. The result is a handle, so callbacks can
// test whether the transform still exists.
engine::Handle<engine::Transform> Of(const engine::Handle<engine::Image>& image) {
  return engine::Handle<engine::Transform>(image->transform());
}
}  // namespace

void UIComposeGuide::Register() {
  engine::UIManager::Register<UIComposeGuide>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIComposeGuide& panel) {
        panel.child = layout::Stretch("child", root.transform());
        engine::Transform* c = panel.child.Get();
        // The veil is itself a button of 1080 by 1920, wired in OnInit to the same close as
        // CloseBtn.
        panel.Close = layout::AddButton("Close", c, {}, {1080.f, 1920.f}, kVeilColor);
        panel.CloseBtn = layout::AddButton("CloseBtn", c, {420.f, 760.f}, {110.f, 110.f});
        panel.xiaobing1 = layout::AddMark("xiaobing1", c, {-160.f, -165.f}, {130.f, 130.f});
        panel.xiaobing1->SetColor(kSoldierColor);
        panel.xiaobing2 = layout::AddMark("xiaobing2", c, {275.f, -165.f}, {130.f, 130.f});
        panel.xiaobing2->SetColor(kSoldierColor);
        panel.LvUp = layout::AddMark("LvUp", c, {235.f, 20.f}, {120.f, 60.f});
        panel.LvUp->SetColor(layout::kFillColor);
        // The badge is hidden by zero scale and stays active, because the loop shows and hides it
        // through its scale alone.
        panel.LvUp->transform()->SetLocalScale(engine::Vector3::zero());
        panel.Oval = layout::AddMark("Oval", c, {235.f, -165.f}, {260.f, 200.f});
        panel.Oval->SetColor(kFlashColor);
        panel.Oval->gameObject()->SetActive(false);
        panel.Finger = layout::AddMark("Finger", c, {-60.f, -520.f}, {60.f, 90.f});
        panel.Finger->SetColor({1.f, 0.86f, 0.72f, 1.f});
      });
}

std::shared_ptr<engine::UIPanelData> UIComposeGuide::CreateDefaultData() const {
  return std::make_shared<UIComposeGuideData>();
}

void UIComposeGuide::OnInit(engine::UIPanelData*) {
  engine::Handle<UIComposeGuide> self(this);
  auto close = [self] {
    if (self) self->CloseSelf();
    // Written outside the guard: kFlag is a static constant, so storing it after the close touches
    // nothing of the panel.
    engine::PlayerPrefs::SetInt(kFlag, 1);
  };
  UIHelp::OnBtnClick(Close.Get(), close);
  UIHelp::OnBtnClick(CloseBtn.Get(), close);
  // Both close buttons are children of child, so the guide cannot be dismissed until the content
  // appears.
  child->gameObject()->SetActive(false);
  layout::RunAfter(gameObject(), kShowDelay, [self] {
    if (self) self->ShowContent();
  });
}

void UIComposeGuide::OnClose() {
  sequence_.Kill();
  // The badge runs in its own sequence, not nested in sequence_, so killing the loop alone would
  // leave it running.
  badge_.Kill();
}

// One pass lasts 3 s. The finger moves from 0 to 0.5 s, but the lift inserted at 0.3 s ends at
// 0.75 s, so the drag runs from there to 1.55 s. The drop ends at 1.85 s, the pair is apart again
// at 2 s, the flash has grown at 2.35 s and is gone at 3 s.
void UIComposeGuide::ShowContent() {
  child->gameObject()->SetActive(true);
  const engine::Handle<engine::Transform> finger = Of(Finger);
  const engine::Handle<engine::Transform> first = Of(xiaobing1);
  const engine::Handle<engine::Transform> second = Of(xiaobing2);
  const engine::Handle<engine::Transform> badge = Of(LvUp);
  const engine::Handle<engine::Transform> flash = Of(Oval);
  const engine::Handle<UIComposeGuide> self(this);
  auto soldiersAt = [first, second](float scale) {
    if (first) first->SetLocalScale(engine::Vector3::one() * scale);
    if (second) second->SetLocalScale(engine::Vector3::one() * scale);
  };

  sequence_.Kill();
  sequence_ = engine::DOTween::Sequence();
  // 1. The finger goes to the first soldier, which lifts.
  sequence_
      .InsertCallback(0.f,
                      [self, soldiersAt] {
                        if (!self) return;
                        self->Finger->gameObject()->SetActive(true);
                        // Step 3 leaves the finger at alpha 0, so every pass has to restore it
                        // here.
                        self->Finger->SetAlpha(1.f);
                        soldiersAt(1.f);
                      })
      .Append(engine::DOLocalMove(finger, {-160.f, -315.f, 0.f}, 0.5f))
      .Insert(0.3f, engine::DOLocalMoveY(first, -50.f, 0.45f).SetEase(engine::Ease::InOutBack));
  // 2. It drags the soldier over the second one.
  sequence_.Append(engine::DOLocalMoveX(first, 235.f, 0.8f))
      .Join(engine::DOLocalMoveX(finger, 290.f, 0.8f));
  // 3. Both drop together while the finger fades; the badge pops and both shrink away.
  sequence_.Append(engine::DOLocalMoveY(first, -95.f, 0.3f))
      .Join(engine::DOFade(Finger, 0.f, 0.3f))
      .Join(engine::DOLocalMoveY(second, -95.f, 0.3f))
      .AppendCallback([self, badge, soldiersAt] {
        if (!self || !badge) return;
        badge->SetLocalScale(engine::Vector3::zero());
        // Ends the previous pass's badge first, so that two sequences never drive the same scale.
        self->badge_.Kill();
        self->badge_ = engine::DOTween::Sequence()
                           .Append(engine::DOScale(badge, 1.f, 0.45f))
                           .AppendInterval(0.3f)
                           .Append(engine::DOScale(badge, 0.f, 0.45f));
        // Must come before step 4: its scale tweens grow from the scale they find, and this makes
        // that zero.
        soldiersAt(0.f);
      });
  // 4. The merged pair grows back apart.
  sequence_.Append(engine::DOLocalMoveX(first, 195.f, 0.15f))
      .Join(engine::DOLocalMoveX(second, 275.f, 0.15f))
      .Join(engine::DOScale(first, 1.f, 0.15f))
      .Join(engine::DOScale(second, 1.f, 0.15f))
      .AppendCallback([flash] {
        if (!flash) return;
        // Register left the flash inactive; it is switched on at zero scale so that it grows out
        // of nothing.
        flash->gameObject()->SetActive(true);
        flash->SetLocalScale(engine::Vector3::zero());
      });
  // 5. Both settle while the flash grows; 6. the flash fades out.
  sequence_.Append(engine::DOLocalMoveY(first, -165.f, 0.1f))
      .Join(engine::DOLocalMoveY(second, -165.f, 0.1f))
      .Join(engine::DOScale(flash, 1.f, 0.35f).SetEase(engine::Ease::InOutBack))
      .Append(engine::DOScale(flash, 0.f, 0.65f).SetEase(engine::Ease::InOutBack))
      .SetDelay(kStartDelay)
      .SetLoops(-1)
      .SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

}  // namespace game

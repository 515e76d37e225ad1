/*
 * Plays one box flight as a timed sequence and reports its end to the caller. Registration builds
 * both effects hidden; ShowBoxAnim picks one by stage type, moves it between the two points, then
 * runs the listener and closes the panel.
 */
#include "ui/battle/UIBoxAcquire.h"

#include "engine/panels/UIManager.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/battle/UILayout.h"

namespace game {

void UIBoxAcquire::Register() {
  engine::UIManager::Register<UIBoxAcquire>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIBoxAcquire& panel) {
        auto effect = [&root](const char* name) {
          engine::GameObject* go =
              layout::AddMark(name, root.transform(), {}, {160.f, 160.f})->gameObject();
          go->SetActive(false);
          return go;
        };
        panel.EffectSoldierBox = effect("EffectSoldierBox");
        panel.EffectHeroBox = effect("EffectHeroBox");
      });
}

std::shared_ptr<engine::UIPanelData> UIBoxAcquire::CreateDefaultData() const {
  return std::make_shared<UIBoxAcquireData>();
}

void UIBoxAcquire::ShowBoxAnim(StageType type, engine::Vector2 startPos, engine::Vector2 targetPos,
                               std::function<void()> showAnimListener) {
  // Both effects are hidden first, so one left over from an earlier call does not show beside the
  // new one.
  if (EffectSoldierBox) EffectSoldierBox->SetActive(false);
  if (EffectHeroBox) EffectHeroBox->SetActive(false);
  engine::GameObject* box =
      type == StageType::GoldBox ? EffectHeroBox.Get() : EffectSoldierBox.Get();
  // The listener is foreign code that may destroy the panel, so the handle is tested again after
  // it, before closing.
  engine::Handle<UIBoxAcquire> self(this);
  auto finish = [self, listener = std::move(showAnimListener)] {
    if (listener) listener();
    if (self) self->CloseSelf();
  };
  engine::Sequence seq = engine::DOTween::Sequence();
  seq.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  seq.AppendInterval(kStartWait);
  if (box) {
    box->transform()->SetLocalPosition({startPos.x, startPos.y, 0.f});
    box->SetActive(true);
    seq.Append(engine::DOLocalMove(engine::Handle<engine::Transform>(box->transform()),
                                   {targetPos.x, targetPos.y, 0.f}, kFlightTime));
  } else {
    // Without an effect object the flight time is still waited out, so the listener runs after 0.3
    // + 0.8 + 0.4 = 1.5 seconds either way.
    seq.AppendInterval(kFlightTime);
  }
  seq.AppendInterval(kEndWait);
  seq.AppendCallback(finish);
}

}  // namespace game

/*
 * Plays a box's opening effect, then shows the card it held. PlayAnim reveals the effect, starts
 * the requested state and leaves one delayed call in wait_; that call runs ShowHero, which opens
 * the result panel, fills it and closes this one. Closing earlier kills wait_, so no result
 * follows.
 */
#include "ui/draw/UITreasureOpen.h"

#include "data/CardResult.h"
#include "engine/anim/AnimatorController.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Image.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/home/UILayout.h"

namespace game {

void UITreasureOpen::Register() {
  engine::UIManager::Register<UITreasureOpen>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITreasureOpen& panel) {
        engine::Transform* r = root.transform();
        layout::AddImage("bg", r, {}, {1080, 1920})->SetColor(layout::kDimColor);
        engine::RectTransform* effect = layout::Node("Effect_BoxSoldier_Open", r, {}, {600, 600});
        panel.Effect_BoxSoldier_Open = effect->gameObject();
        engine::RectTransform* box = layout::Node("Box", effect, {}, {600, 600});
        panel.openAnimator = box->gameObject()->AddComponent<engine::Animator>();
        // Both states take kShowHeroDelay, the constant PlayAnim also waits on, so effect and wait
        // change together.
        panel.openAnimator->SetController(engine::RuntimeAnimatorController::Create(
            "Effect_BoxSoldier_Open",
            {{kTroopOpen, kShowHeroDelay, false, {}}, {kCapoOpen, kShowHeroDelay, false, {}}}));
        effect->gameObject()->SetActive(false);
      });
}

std::shared_ptr<engine::UIPanelData> UITreasureOpen::CreateDefaultData() const {
  return std::make_shared<UITreasureOpenData>();
}

void UITreasureOpen::OnClose() { wait_.Kill(); }

void UITreasureOpen::PlayAnim(const std::string& anim, std::int32_t cardId, bool isHero,
                              std::int32_t playerExp, std::int32_t level) {
  if (Effect_BoxSoldier_Open) Effect_BoxSoldier_Open->SetActive(true);
  if (openAnimator) openAnimator->Play(anim);
  // A second PlayAnim within the 0.8 s replaces the pending card: only the later one reaches the
  // result.
  wait_.Kill();
  const engine::Handle<UITreasureOpen> self(this);
  wait_ = engine::DOTween::DelayedCall(
      kShowHeroDelay,
      [self, cardId, isHero, playerExp, level] {
        if (self) self->ShowHero(cardId, isHero, playerExp, level);
      },
      true);
  // Ties the wait to the panel's object, so it also ends if that is destroyed without OnClose.
  wait_.SetLink(engine::Handle<engine::GameObject>(gameObject()));
}

void UITreasureOpen::ShowHero(std::int32_t cardId, bool isHero, std::int32_t playerExp,
                              std::int32_t level) {
  // If the result panel cannot be opened, this panel still closes; the card is not lost, as it was
  // granted beforehand.
  if (auto* result = engine::UIManager::Open<UITavernSoldier>(engine::UILayer::PopUp))
    result->SetData(CardResult{isHero, cardId, level}, playerExp, false);
  CloseSelf();
}

}  // namespace game

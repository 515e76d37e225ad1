/*
 * Carries the layout, animation and exit that the result screens have in common. A claim calls
 * Leave directly, while an advert reaches it through a callback that may come much later. Leave
 * lets one caller through, takes the player home and then has the derived screen pay out through
 * Grant. The flag claimed_ links these paths, and endEvent tracks the animation listener so that
 * it can be unhooked.
 */
#include "ui/battle/UIResultLayer.h"

#include "battle/field/GameMain.h"
#include "battle/field/GameManager.h"
#include "battle/field/TeamController.h"
#include "config/ConstKey.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "ui/battle/UILayout.h"

namespace game {
namespace {

constexpr const char* kStartAnim = "Start";
constexpr const char* kIdleAnim = "Idle";
constexpr const char* kClaimText = "UIMainQuestLayer/Claim";

}  // namespace

// The constant is cut to a whole number before the multiplication: 2.5 gold and 10 kills give 2 *
// 10 = 20, not 25.
std::int32_t UIResultLayer::KillCash(std::int32_t enemyDeathNum) {
  return ConstantTable::NumInt(ConstKey::Enemy_Soldier_Gold) * enemyDeathNum;
}

void UIResultLayer::BuildLayout(engine::GameObject& root, UIResultLayer& panel,
                                const std::string& title, engine::Color titleColor) {
  // The field behind stays in view, dimmed.
  auto* backdrop = root.AddComponent<engine::Image>();
  backdrop->SetColor(layout::kDimColor);
  // The backdrop only dims the view and is no target for presses.
  backdrop->raycastTarget = false;
  engine::RectTransform* skeleton =
      layout::Node("SkeletonAnimation", root.transform(), {0.f, 420.f}, {800, 400});
  layout::AddText("TextTitle", skeleton, {}, {800.f, 200.f}, title, 110)->SetColor(titleColor);
  panel.SkeletonAnimation = skeleton->gameObject()->AddComponent<engine::SkeletonAnimation>();
  // The title art: it opens once, then idles.
  panel.SkeletonAnimation->SetSkeletonData({{{kStartAnim, 1.f}, {kIdleAnim, 2.f}}});
  engine::RectTransform* content =
      layout::Node("ContentReward", root.transform(), {0.f, 0.f}, {800, 240});
  panel.ContentReward = content;
  panel.RewardItem = ItemReward::Build(
      *layout::Node("RewardItem", content, {-120.f, 0.f}, {200, 200})->gameObject());
  const std::string claim = engine::LocalizationManager::GetTranslation(kClaimText);
  panel.BtnBack = layout::AddTextButton("BtnBack", root.transform(), {-200.f, -420.f}, claim);
  // The factor in this label is plain text and must match the one WatchVideo passes to Leave.
  panel.BtnAd = layout::AddTextButton("BtnAd", root.transform(), {200.f, -420.f}, claim + " x3",
                                      layout::kGoColor);
}

void UIResultLayer::PlayResultAnim(std::string_view sound) {
  engine::AudioManager::PlaySound(sound);
  if (!SkeletonAnimation) return;
  engine::AnimationState& state = SkeletonAnimation->AnimationState();
  // A listener still hooked from an earlier call is removed first, so two never run for one
  // animation.
  if (endEvent) state.RemoveComplete(*endEvent);
  engine::Handle<UIResultLayer> self(this);
  endEvent = state.AddComplete([self](engine::TrackEntry& entry) {
    // The listener hears completions of other animations too; only the end of the opening one may
    // start the idle loop.
    if (!self || entry.animationName != kStartAnim || !self->SkeletonAnimation) return;
    engine::AnimationState& s = self->SkeletonAnimation->AnimationState();
    s.SetAnimation(0, kIdleAnim, true);
    if (self->endEvent) s.RemoveComplete(*self->endEvent);
    self->endEvent.reset();
  });
  state.SetAnimation(0, kStartAnim, false);
}

void UIResultLayer::WatchVideo() {
  // Saves asking for an advert once the screen is left. A claim made while the advert runs is
  // caught by the same flag in Leave.
  if (claimed_) return;
  engine::Handle<UIResultLayer> self(this);
  UIHelp::WatchVideo(kVideoPlacement, [self](bool ok) {
    // An answer for a screen already left (or gone) grants nothing.
    if (ok && self) self->Leave(3);
  });
}

void UIResultLayer::Leave(std::int32_t multiplay) {
  if (claimed_) {
    engine::Log::Warning("[" + panelName() + "] already claimed; press ignored");
    return;
  }
  // Set before the work below, so a call arriving during it stops at the check above.
  claimed_ = true;
  // Leaving is one action: whatever the way home and the grants change is written once.
  GameDataMgr::SaveScope save;
  // The panel closes itself in this call, yet Grant still reads its fields afterwards, so the
  // object must live until Leave returns.
  OnChangeHome();
  Grant(multiplay);
}

void UIResultLayer::OnChangeHome() {
  CloseSelf();
  // The battle ends before the field is reset, and the change of scene comes last. A missing host
  // or board is passed over, while a missing start-up object is logged because the player then
  // stays where they are.
  if (Manager::GameManager* host = Manager::GameManager::Instance()) host->End();
  if (TeamController* board = TeamController::Peek()) board->Restart();
  if (GameMain* main = GameMain::Peek())
    main->ChangeToHome(false);
  else
    engine::Log::Error("[" + panelName() + "] no start-up object to return home with");
}

void UIResultLayer::OnClose() {
  // Covers a screen closed before the opening animation finished, when the listener is still
  // hooked.
  if (SkeletonAnimation && endEvent) SkeletonAnimation->AnimationState().RemoveComplete(*endEvent);
  endEvent.reset();
}

}  // namespace game

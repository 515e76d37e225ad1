// The board controller's overlays: the name label of a dragged unit and the select marks of
// the markers under it.
#include <optional>

#include "battle/field/ICardBag.h"
#include "battle/field/MergeKuangController.h"
#include "battle/field/TeamController.h"
#include "battle/field/UIHeadInfo.h"
#include "engine/panels/UIManager.h"
#include "foundation/CameraUtil.h"

namespace game {
namespace {
constexpr float kSelectRayLength = 100.f;
}  // namespace

void TeamController::ShowHeroInfo(int soliderId, int level) {
  UIHeadInfo* label = engine::UIManager::Get<UIHeadInfo>();
  if (!label) label = engine::UIManager::Open<UIHeadInfo>(engine::UILayer::Common);
  if (!label) return;
  label->InitData(soliderId, level);
  label->Hide();
}

void TeamController::ShowHeroInfo(bool state) {
  UIHeadInfo* label = engine::UIManager::Get<UIHeadInfo>();
  if (!label) return;
  if (state)
    label->Show();
  else
    label->Hide();
}

void TeamController::MoveHeroInfo(bool Issolider, engine::Vector3 pos) {
  if (UIHeadInfo* label = engine::UIManager::Get<UIHeadInfo>()) {
    engine::Transform* t = label->transform();
    t->SetLocalPosition(CameraUtil::WorldToScreenPoint(t->parent(), pos));
    // Over the open card bag the card copy stands for the unit: the label hides.
    const ICardBag* bag = ICardBag::Get();
    ShowHeroInfo(!(bag && bag->IsShown() && t->localPosition().y <= bag->AreaTop()));
  }

  const std::optional<BoardSlot> hit = MarkerHit(BoardRules::GetRay(pos), kSelectRayLength);
  auto each = [](const std::vector<engine::Handle<engine::MonoBehaviour>>& list, auto&& on) {
    for (const auto& h : list)
      if (auto* marker = dynamic_cast<MergeKuangController*>(h.Get()))
        marker->Updateselecttips(on(*marker));
  };
  auto none = [](const MergeKuangController&) { return false; };
  if (!hit || hit->heroSeat == Issolider) {
    // Nothing under the unit, or a marker of the other kind: no mark at all.
    each(Mergk, none);
    each(HeroMergk, none);
  } else if (hit->heroSeat) {
    each(HeroMergk, [&](const MergeKuangController& m) { return m.teamid == hit->team; });
  } else {
    each(Mergk, [&](const MergeKuangController& m) {
      return m.teamid == hit->team && m.gridid == hit->grid;
    });
  }
}

void TeamController::CloseHeroInfo() { engine::UIManager::Close<UIHeadInfo>(); }

}  // namespace game

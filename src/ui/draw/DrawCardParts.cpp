/*
 * Helpers for the draw screens that reach outside them: to the currency prompt, the tier table and
 * the battle board. The board is looked up on each call and may be absent, in which case dragging
 * is left alone and a flight ends at the fallback point.
 */
#include "ui/draw/DrawCardParts.h"

#include <algorithm>
#include <cmath>

#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/GridData.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "foundation/CameraUtil.h"
#include "foundation/Extension.h"
#include "ui/battle/IBuyDiamondTips.h"

namespace game::draw {

void AskMissing(std::int64_t lack, int kind, std::function<void()> closeAction) {
  engine::UIPanel* prompt =
      engine::UIManager::OpenByName(IBuyDiamondTips::kName, engine::UILayer::PopUp);
  // The prompt is opened by name and used through its interface. If it did not open or lacks that
  // interface, nothing is shown and closeAction is dropped.
  if (auto* tips = dynamic_cast<IBuyDiamondTips*>(prompt)) {
    tips->SetCloseListener(std::move(closeAction));
    tips->upView(lack, kind);
  }
}

std::int32_t TopUnlockedTier() {
  const std::int32_t stage = GameDataMgr::Instance().PlayerData().Stage();
  std::int32_t count = -1;
  for (const auto& [id, row] : EntityData_SoldierDrawCfgMgr::Instance().Dict()) {
    // A tier whose UlockStage equals the current stage is still locked. With stages 0, 5 and 10
    // and the player at 6, two rows pass and the result is 1.
    if (row.UlockStage >= stage) break;
    ++count;
  }
  return count;
}

void SetBoardDrag(bool on) {
  if (TeamController* board = TeamController::Peek()) board->CanDrag(on);
}

void FlyToGrid(engine::Transform* panel, const engine::Handle<engine::GameObject>& ball,
               engine::Vector3 from, const GridData* grid, engine::Vector3 fallback) {
  if (!ball || !panel) return;
  ball->transform()->SetPosition(from);
  // Reading the local position back turns the world point into the space the tween moves the ball
  // in.
  const engine::Vector3 s = ball->transform()->localPosition();
  engine::Vector3 e = fallback;
  engine::Vector3 world;
  if (TeamController* board = TeamController::Peek();
      grid && board && board->GetGridPosById(grid->TeamId, grid->GridId, world))
    e = CameraUtil::WorldToScreenPoint(panel, world);
  // The arc grows with the end point's distance from zero height, up to 1000: an end at -300 gives
  // 350, one at 1200 gives 1000.
  const float h = std::clamp(std::abs(e.y) + 50.f, 50.f, 1000.f);
  // The tween outlives this call, so it holds its own copy of the handle instead of the caller's
  // reference.
  const engine::Handle<engine::GameObject> target = ball;
  engine::DOTween::Float(
      0.f, 1.f, kFlightTime,
      [target, s, e, h](float t) {
        if (!target) return;
        const engine::Vector2 p = Extension::Parabola({s.x, s.y}, {e.x, e.y}, h, t);
        target->transform()->SetLocalPosition({p.x, p.y, 0.f});
      })
      .SetEase(engine::Ease::Linear)
      .SetLink(target);
}

}  // namespace game::draw

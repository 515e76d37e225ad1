#pragma once
// What the cash draw, its tier chooser and the lucky pick share: the missing-currency prompt,
// the lucky bar, the top unlocked tier, the board's drag switch and the marker's flight.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct EntityData_SoldierDrawCfg;
class GridData;

namespace draw {

inline constexpr engine::Color kShortColor{1.f, 0.5f, 0.4f, 1.f};
inline constexpr float kFlightTime = 0.5f;

// Opens the missing-currency prompt on the pop-up layer with the shortfall, its kind (2 gems,
// 3 cash) and the action it runs when it sends the player to the shop (may be empty).
void AskMissing(std::int64_t lack, int kind, std::function<void()> closeAction);

// The id of the top unlocked tier: the leading rows (table order) unlocked below the current
// stage, minus one; -1 when none is.
std::int32_t TopUnlockedTier();

// The board's drag switch, when the board stands.
void SetBoardDrag(bool on);

// Flies `ball` (placed back at the world point `from`) along the jump arc to `grid`'s anchor
// on the board, or to `fallback` (local to `panel`) without one, in kFlightTime.
void FlyToGrid(engine::Transform* panel, const engine::Handle<engine::GameObject>& ball,
               engine::Vector3 from, const GridData* grid, engine::Vector3 fallback);

}  // namespace draw
}  // namespace game

#pragma once
// What the player data needs of the card-draw and treasure-box screens: the hero reveal, the
// one-card result screen and the map's box slot. Registered by those screens at start-up;
// until then grants still happen and nothing is shown.
#include <cstdint>
#include <functional>

#include "data/CardResult.h"
#include "data/ServiceSlot.h"

namespace game {

class IDrawService : public ServiceSlot<IDrawService> {
 public:
  virtual ~IDrawService() = default;

  // Opens the hero reveal and shows hero `id` with `num` copies; `callBack` runs once when
  // the reveal closes.
  virtual void ShowHeroReveal(std::int32_t id, std::function<void()> callBack,
                              std::int32_t num) = 0;
  // Opens the one-card result screen with one card.
  virtual void ShowCardResult(const CardResult& result, std::int32_t playerExp,
                              std::int32_t num) = 0;
  // Redraws the box slot of the map page when the map page is open.
  virtual void RefreshBoxSlot() = 0;
};

}  // namespace game

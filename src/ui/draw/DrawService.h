#pragma once
// What the player data opens of the draw screens: the hero reveal for a granted hero and the
// one-card result for a reward card.
#include "data/IDrawService.h"

namespace game {

class DrawService : public IDrawService {
 public:
  // Makes the one instance the player data's draw service.
  static void Register();

  void ShowHeroReveal(std::int32_t id, std::function<void()> callBack, std::int32_t num) override;
  void ShowCardResult(const CardResult& result, std::int32_t playerExp, std::int32_t num) override;
  void RefreshBoxSlot() override;
};

}  // namespace game

/*
 * Lets the data layer bring up draw screens through an interface, without including any UI class.
 * Each request opens its panel first and passes the data on afterwards.
 */
#include "ui/draw/DrawService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/panels/UIManager.h"
#include "ui/draw/UITavernHero.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/home/ItemBoxSlot.h"

namespace game {

void DrawService::Register() {
  // Static storage keeps the instance alive after this call, since only its address is handed
  // over.
  static DrawService service;
  IDrawService::Register(&service);
}

void DrawService::ShowHeroReveal(std::int32_t id, std::function<void()> callBack,
                                 std::int32_t num) {
  auto* reveal = engine::UIManager::Open<UITavernHero>(engine::UILayer::PopUp);
  // When the panel does not open, the failure is logged and callBack is not run.
  if (!reveal) {
    engine::Log::Error("[DrawService] the hero reveal is not available for hero " +
                       std::to_string(id));
    return;
  }
  reveal->AddHero(id, std::move(callBack), num);
}

void DrawService::ShowCardResult(const CardResult& result, std::int32_t playerExp,
                                 std::int32_t num) {
  auto* screen = engine::UIManager::Open<UITavernSoldier>(engine::UILayer::PopUp);
  if (!screen) {
    engine::Log::Error("[DrawService] the one-card result is not available for card " +
                       std::to_string(result.soldierId));
    return;
  }
  screen->SetData(result, playerExp, num);
}

void DrawService::RefreshBoxSlot() { ItemBoxSlot::RefreshAll(); }

}  // namespace game

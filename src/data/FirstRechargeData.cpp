#include "data/FirstRechargeData.h"

#include "data/DataViewServices.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {

FirstRechargeData::FirstRechargeData(game::SaveData& save)
    : state(save.First_Purchase), save_(save) {}

void FirstRechargeData::UpdateState(std::int32_t newState, bool RA) {
  if (state >= newState) return;
  DataViewServices::Action purchase;
  state = newState;
  if (newState == 1) {
    state = 2;
    // Pending in the same write as the state: a quit before the hero arrives keeps it owed,
    // and a second purchase never sends another.
    save_.First_Purchase_Hero = kHeroId;
    DataViewServices::Get().SendFirstPurchaseHero(RA);
  }
  if (newState != 0) EventListenerManager::Instance().Trigger(ListenerType::OnUpdateUnlockFunction);
  SaveData();
}

bool FirstRechargeData::GrantPendingHero(
    std::function<void(std::int32_t heroId, std::int32_t exp)> reveal) {
  const std::int32_t hero = save_.First_Purchase_Hero;
  if (hero == 0) return false;
  auto& services = DataViewServices::Get();
  std::int32_t exp = 0;
  {
    DataViewServices::Action gift;  // the hero and the cleared mark in one write
    save_.First_Purchase_Hero = 0;
    exp = services.GrantHero(hero);
    services.WriteRecord();
  }
  if (reveal)
    reveal(hero, exp);
  else
    services.ShowHeroGift(hero, exp);
  return true;
}

void FirstRechargeData::SaveData() {
  save_.First_Purchase = state;
  DataViewServices::Get().WriteRecord();
}

}  // namespace game

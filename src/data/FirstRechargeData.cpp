#include "data/FirstRechargeData.h"

#include "data/DataViewServices.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {

FirstRechargeData::FirstRechargeData(game::SaveData& save)
    : state(save.First_Purchase), save_(save) {}

void FirstRechargeData::UpdateState(std::int32_t newState, bool RA) {
  if (state >= newState) return;
  state = newState;
  if (newState == 1) {
    state = 2;
    // Stored before the hero is on its way, so a second purchase never sends another.
    save_.First_Purchase = state;
    DataViewServices::Get().SendFirstPurchaseHero(RA);
  }
  if (newState != 0) EventListenerManager::Instance().Trigger(ListenerType::OnUpdateUnlockFunction);
  SaveData();
}

void FirstRechargeData::SaveData() {
  save_.First_Purchase = state;
  DataViewServices::Get().WriteRecord();
}

}  // namespace game

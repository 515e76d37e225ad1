#pragma once
// The victory screen: the kill cash (plus the stage's gold on a cash stage), the stage's special
// reward and its player experience. Claim grants them; a rewarded advert triples the cash alone.
// Leaving returns home, announces a soldier the new stage unlocks and starts the box flight.
#include <cstdint>
#include <memory>

#include "battle/field/FieldServices.h"
#include "ui/battle/UIResultLayer.h"

namespace game {

class UIVictoryLayer : public UIResultLayer {
 public:
  static constexpr const char* kName = "UIVictoryLayer";
  // Registers the panel (common layer) with its layout.
  static void Register();

  engine::Handle<ItemReward> RewardSpecialItem;

  std::int32_t gemNum = 0;
  std::int32_t medalNum = 0;
  std::int32_t expNum = 0;  // honour
  std::int32_t playerExpNum = 0;
  std::int32_t normaoBoxNum = 0;
  std::int32_t goldBoxNum = 0;

  void InitializeView();
  // Grants the rewards, the cash times `multiplay`, as one write of the record.
  void ClaimReward(std::int32_t multiplay);
  // Opens the unlock screen for the first soldier row unlocked by the stage just won.
  void CheckSoldierUnlock();
  void GoBack();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void Grant(std::int32_t multiplay) override;
};

}  // namespace game

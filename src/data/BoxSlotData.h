#pragma once
// The two queues of stage chests won in battle ("Capo": hero chests, "Troop": soldier
// chests), each with the time its next chest may open and its advert count of the day.
#include <cstdint>
#include <functional>
#include <memory>

#include "data/SaveData.h"

namespace game {

class BoxSlotData {
 public:
  static constexpr std::int32_t kAdSpeedUpSeconds = 3600;
  static constexpr std::int32_t kAdsPerDay = 3;

  explicit BoxSlotData(game::SaveData& save);

  StageBox heroStageBox;
  StageBox soldierStageBox;

  void AddHeroBox(std::int32_t count);
  void AddSoldierBox(std::int32_t count);
  // Takes num waiting chests; false (nothing changed or written) for more than are waiting.
  bool DeductCapoNum(std::int32_t num);
  bool DeductTroopNum(std::int32_t num);
  void DeductCapoTime(std::int32_t seconds);
  void DeductTroopTime(std::int32_t seconds);
  void AddCapoAdCount();
  void AddTroopAdCount();
  void ResetCapoAd();
  void ResetTroopAd();
  bool HaveBox() const;
  void SaveHeroData();
  void SaveSoldierData();

  // Seconds until the queue's next chest may open (0 when it may open now).
  std::int64_t CapoWaitSeconds() const;
  std::int64_t TroopWaitSeconds() const;

  // A rewarded advert that brings the queue's opening 3600 s forward and counts it (after
  // clearing a count of an earlier day at UTC+8). Refused with done(false) while one is
  // pending for the same queue, or when the day's three adverts are used; done runs once.
  void WatchCapoAd(std::function<void(bool)> done = {});
  void WatchTroopAd(std::function<void(bool)> done = {});
  bool IsCapoAdPending() const { return capoAdPending_; }
  bool IsTroopAdPending() const { return troopAdPending_; }
  // Adverts left today for the queue.
  std::int32_t CapoAdsLeft() const;
  std::int32_t TroopAdsLeft() const;

 private:
  void WatchAd(bool hero, std::function<void(bool)> done);

  game::SaveData& save_;
  bool capoAdPending_ = false;
  bool troopAdPending_ = false;
  // Lets a late advert answer see that the view is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game

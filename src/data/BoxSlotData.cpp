/*
 * Keeps two queues of stage chests, each with a count, the time its next chest may open and the
 * adverts used on a day. The view works on its own copies, taken from the record in the
 * constructor; the save methods copy a queue back and write it. Adding, taking and speeding up end
 * in such a save, while counting an advert does not. WatchAd therefore counts first and moves the
 * opening time second, so that one write carries both.
 */
#include "data/BoxSlotData.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "data/DataViewServices.h"
#include "engine/core/Log.h"
#include "foundation/TimeTool.h"

namespace game {
namespace {

std::int64_t Now() { return TimeTool::GetTimeStamp(); }

// Stamps are kept as 32-bit seconds; the sums are made in 64 bits.
std::int32_t ToStamp(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::int64_t CoolDown(bool hero) {
  return ConstantTable::NumInt(hero ? ConstValue::HERO_BOX_CD : ConstValue::SOLDIER_BOX_CD);
}

std::int64_t WaitOf(const StageBox& box) {
  return std::max<std::int64_t>(0, box.OpenStamp - Now());
}

std::int32_t AdsLeft(const StageBox& box) {
  // A count stamped on an earlier day reads as 0 used without being changed: 3 adverts counted
  // yesterday still leave 3 today. The floor of 0 covers a saved count above the limit.
  const std::int32_t used = TimeTool::IsToday(box.AdStamp) ? box.AdCnt : 0;
  return std::max(0, BoxSlotData::kAdsPerDay - used);
}

// Chests taken from the queue; the next one waits a full cool-down from now. More chests than
// are waiting (or none) are refused, so the count never falls below 0.
bool TakeChests(StageBox& box, std::int32_t num, bool hero) {
  if (num < 1 || num > box.Cnt) {
    engine::Log::Warning(std::string(hero ? "Hero" : "Soldier") + " chests: cannot take " +
                         std::to_string(num) + " of " + std::to_string(box.Cnt) + " waiting");
    return false;
  }
  box.Cnt -= num;
  // The wait restarts from now and not from the old stamp, so a queue that stood ready for hours
  // does not save up openings.
  box.OpenStamp = ToStamp(Now() + CoolDown(hero));
  return true;
}

// The stamp may move into the past; WaitOf turns that into 0. With 5000 s left, 3600 s leaves
// 1400; with 1000 s left the chest may open at once.
void BringForward(StageBox& box, std::int32_t seconds) {
  box.OpenStamp = ToStamp(static_cast<std::int64_t>(box.OpenStamp) - seconds);
}

void CountAd(StageBox& box) {
  box.AdCnt += 1;
  box.AdStamp = ToStamp(Now());
}

void ClearAds(StageBox& box) {
  box.AdCnt = 0;
  box.AdStamp = ToStamp(Now());
}

}  // namespace

BoxSlotData::BoxSlotData(game::SaveData& save)
    : heroStageBox(save.Hero_Stage_Box), soldierStageBox(save.Soldier_Stage_Box), save_(save) {}

void BoxSlotData::AddHeroBox(std::int32_t count) {
  // An empty queue has no wait worth keeping, so its first chest starts one. Chests joining a
  // waiting queue leave the stamp alone, or each win would push the opening back.
  if (heroStageBox.Cnt <= 0) heroStageBox.OpenStamp = ToStamp(Now() + CoolDown(true));
  heroStageBox.Cnt = ToStamp(static_cast<std::int64_t>(heroStageBox.Cnt) + count);
  SaveHeroData();
}

void BoxSlotData::AddSoldierBox(std::int32_t count) {
  // Unlike the hero queue, a stamp of 0 is kept, so soldier chests added to such a queue may open
  // without a wait.
  if (soldierStageBox.Cnt <= 0 && soldierStageBox.OpenStamp > 0)
    soldierStageBox.OpenStamp = ToStamp(Now() + CoolDown(false));
  soldierStageBox.Cnt = ToStamp(static_cast<std::int64_t>(soldierStageBox.Cnt) + count);
  SaveSoldierData();
}

bool BoxSlotData::DeductCapoNum(std::int32_t num) {
  if (!TakeChests(heroStageBox, num, true)) return false;
  SaveHeroData();
  return true;
}

bool BoxSlotData::DeductTroopNum(std::int32_t num) {
  if (!TakeChests(soldierStageBox, num, false)) return false;
  SaveSoldierData();
  return true;
}

void BoxSlotData::DeductCapoTime(std::int32_t seconds) {
  BringForward(heroStageBox, seconds);
  SaveHeroData();
}

void BoxSlotData::DeductTroopTime(std::int32_t seconds) {
  BringForward(soldierStageBox, seconds);
  SaveSoldierData();
}

void BoxSlotData::AddCapoAdCount() { CountAd(heroStageBox); }

void BoxSlotData::AddTroopAdCount() { CountAd(soldierStageBox); }

void BoxSlotData::ResetCapoAd() {
  ClearAds(heroStageBox);
  SaveHeroData();
}

void BoxSlotData::ResetTroopAd() {
  ClearAds(soldierStageBox);
  SaveSoldierData();
}

bool BoxSlotData::HaveBox() const { return heroStageBox.Cnt > 0 || soldierStageBox.Cnt > 0; }

void BoxSlotData::SaveHeroData() {
  save_.Hero_Stage_Box = heroStageBox;
  DataViewServices::Get().WriteRecord();
}

void BoxSlotData::SaveSoldierData() {
  save_.Soldier_Stage_Box = soldierStageBox;
  DataViewServices::Get().WriteRecord();
}

std::int64_t BoxSlotData::CapoWaitSeconds() const { return WaitOf(heroStageBox); }
std::int64_t BoxSlotData::TroopWaitSeconds() const { return WaitOf(soldierStageBox); }
std::int32_t BoxSlotData::CapoAdsLeft() const { return AdsLeft(heroStageBox); }
std::int32_t BoxSlotData::TroopAdsLeft() const { return AdsLeft(soldierStageBox); }

void BoxSlotData::WatchCapoAd(std::function<void(bool)> done) { WatchAd(true, std::move(done)); }
void BoxSlotData::WatchTroopAd(std::function<void(bool)> done) { WatchAd(false, std::move(done)); }

void BoxSlotData::WatchAd(bool hero, std::function<void(bool)> done) {
  bool& pending = hero ? capoAdPending_ : troopAdPending_;
  const StageBox& box = hero ? heroStageBox : soldierStageBox;
  if (pending || box.Cnt <= 0 || AdsLeft(box) <= 0) {
    if (done) done(false);
    return;
  }
  pending = true;
  // The flag is shared because copies of the callback must agree on whether an answer has come.
  auto answered = std::make_shared<bool>(false);
  DataViewServices::Get().WatchVideo(
      hero ? "CapoBox" : "TroopBox",
      [this, life = std::weak_ptr<int>(life_), hero, answered, done = std::move(done)](bool ok) {
        if (*answered || life.expired()) return;  // a repeated or late answer is ignored
        *answered = true;
        (hero ? capoAdPending_ : troopAdPending_) = false;
        if (ok) {
          StageBox& b = hero ? heroStageBox : soldierStageBox;
          // The day can change while the advert plays. Without this, a count of 2 from yesterday
          // would become 3 under today's stamp and leave no adverts; cleared first, it becomes 1.
          if (!TimeTool::IsToday(b.AdStamp)) ClearAds(b);
          if (hero) {
            AddCapoAdCount();
            DeductCapoTime(kAdSpeedUpSeconds);
          } else {
            AddTroopAdCount();
            DeductTroopTime(kAdSpeedUpSeconds);
          }
        }
        if (done) done(ok);
      });
}

}  // namespace game

/*
 * Turns the stored text into the record, lends that record to the data views, and gathers the
 * write requests that come back. SaveData either writes at once or, while a scope is open, only
 * marks that a write is wanted; WriteRecord is where both paths end. The card methods work across
 * two places a card can be, the formation's trucks and the bag, and look at the trucks first.
 * Formation changes need the formation view's own save to reach the record, so methods that touch
 * a seat or grid call it themselves. The remaining methods are lookups in the configuration tables
 * and figures computed from stage, time and cards.
 */
#include "data/GameDataMgr.h"

#include <algorithm>
#include <string>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "data/BagData.h"
#include "data/BattlePassData.h"
#include "data/BoxSlotData.h"
#include "data/DailyPackData.h"
#include "data/DailyQuestData.h"
#include "data/FightData.h"
#include "data/FirstRechargeData.h"
#include "data/IBoardService.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopData.h"
#include "data/TavernData.h"
#include "data/UIHelp.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "foundation/TimeTool.h"

namespace game {
namespace {

// Zero stands for "not subscribed"; registering and unregistering both rely on it. The token is
// static, so it does not depend on a manager object being alive.
engine::EventToken& FocusToken() {
  static engine::EventToken token = 0;
  return token;
}
engine::EventToken& QuitToken() {
  static engine::EventToken token = 0;
  return token;
}

// The check comes first so that leaving before the manager exists does nothing.
void LeaveIfLoaded() {
  if (GameDataMgr::HasInstance()) GameDataMgr::Instance().OnLeave();
}

template <class T>
T& MakeOnce(std::unique_ptr<T>& slot, game::SaveData& save) {
  // The view is built over the manager's own record. A slot emptied through a setter is filled
  // again on the next use.
  if (!slot) slot = std::make_unique<T>(save);
  return *slot;
}

}  // namespace

GameDataMgr::GameDataMgr() { Load(); }
// Defined here rather than in the header because destroying the unique_ptr members needs the
// complete view types, which the header only forward declares.
GameDataMgr::~GameDataMgr() = default;

// Text that FromJson rejects leads to a new game. Only non-empty text is copied aside and reported
// as an error, so an empty store starts a new game quietly.
void GameDataMgr::Load() {
  const std::string text = engine::PlayerPrefs::GetString(kSaveKey);
  std::string error;
  if (auto record = game::SaveData::FromJson(text, &error)) {
    saveData = std::move(*record);
    LogStart("saved record loaded");
    return;
  }
  if (!text.empty()) {
    // Keep what could not be read before the new game replaces it.
    engine::PlayerPrefs::SetString(kUnreadableKey, text);
    engine::Log::Error("[GameDataMgr] the saved record cannot be read (" + error +
                       "); it is kept under \"" + kUnreadableKey + "\" and a new game starts");
  }
  InitSaveData();
  LogStart("new game started");
}

void GameDataMgr::LogStart(const char* what) const {
  // The lookup gives null when the record has no money entry; the log then shows 0.
  const KCSaveState* cash = saveData.Item_List.find(ConstValue::ITEM_MONEY);
  engine::Log::Info(std::string("[GameDataMgr] ") + what + ": stage " +
                    std::to_string(saveData.Level) + ", cash " +
                    std::to_string(cash ? cash->Cnt : 0));
}

GameDataMgr::SaveScope::SaveScope() : mgr_(GameDataMgr::Instance()) { mgr_.BeginSave(); }
// Ending the scope in the destructor keeps the depth balanced on early returns and exceptions too.
GameDataMgr::SaveScope::~SaveScope() { mgr_.EndSave(); }

void GameDataMgr::BeginSave() { ++saveDepth_; }

// Only the end that brings the depth back to 0 can write. With two nested scopes and three
// requests, the inner end goes from 2 to 1 and writes nothing; the outer goes from 1 to 0 and
// writes once.
void GameDataMgr::EndSave() {
  // The depth must not fall below 0: at -1 the next scope would open at 0, and its requests would
  // be written at once instead of being held.
  if (saveDepth_ <= 0) {
    engine::Log::Error("[GameDataMgr] a save scope ended that was never begun");
    return;
  }
  if (--saveDepth_ == 0 && saveWanted_) WriteRecord();
}

void GameDataMgr::SaveData() {
  if (saveDepth_ > 0) {
    // Nothing is serialised yet, so the later write also carries changes made between this request
    // and the end of the scope.
    saveWanted_ = true;
    return;
  }
  WriteRecord();
}

void GameDataMgr::WriteRecord() {
  // Cleared on each write, so that a later scope in which nobody asks does not write again.
  saveWanted_ = false;
  engine::PlayerPrefs::SetString(kSaveKey, saveData.ToJson());
}

void GameDataMgr::InitSaveData() {
  // The record is replaced inside the same object, because views such as FightData hold a
  // reference to it.
  saveData = game::SaveData{};
  const auto& soldiers = ConstantTable::NumValues(ConstKey::Soldier_Initialize);
  if (soldiers.empty())
    engine::Log::Warning("[GameDataMgr] no starting soldiers (constant row 11)");
  const std::size_t slots = saveData.Member_Car_Soldier.size();
  if (soldiers.size() > slots)
    engine::Log::Warning("[GameDataMgr] constant row 11 lists more soldiers than grids");
  // Soldier k goes to grid k at level 1. The shorter of the two lists sets the count: surplus
  // soldiers are left out and surplus grids stay at their defaults.
  for (std::size_t k = 0; k < soldiers.size() && k < slots; ++k)
    saveData.Member_Car_Soldier[k] = {soldiers[k], SoldierType::Soldier, 1, 0, 0, false};
  if (!soldiers.empty()) saveData.Unlock_Soldiers.push_back(soldiers.front());
  const std::int64_t cash = ConstantTable::NumInt(ConstKey::coin_Intialize);
  saveData.Item_List.Set(ConstValue::ITEM_MONEY, {ConstValue::ITEM_MONEY, cash});
  // During loading no scope is open yet, so the new game is written at once.
  SaveData();
}

void GameDataMgr::SaveOffLineStamp() {
  saveData.Offline_Stamp = static_cast<std::int64_t>(TimeTool::GetTimeStamp());
}

std::int64_t GameDataMgr::GetLastOfflineStamp() const { return saveData.Offline_Stamp; }

void GameDataMgr::CheckDefaultCfg() {
  auto& tavern = TavernData();
  // The hero pool alone decides: once it is set, neither pool is touched, so a choice made earlier
  // survives.
  if (tavern.HeroDrawPoolCfg()) return;
  const auto& pools = EntityData_PoolCfgMgr::Instance();
  tavern.SetHeroDrawPoolCfg(pools.GetDataByID(1));
  tavern.SetDrawPoolCfg(pools.GetDataByID(2));
}

// The stamp and the formation must be in the record before SaveData, or the write would carry
// their old values.
void GameDataMgr::OnLeave() {
  SaveOffLineStamp();
  // The member is tested instead of calling PlatformData(), which would create the view; a
  // formation never used in this run has nothing to copy back.
  if (_platformData) _platformData->CopyToRecord();
  SaveData();
}

void GameDataMgr::RegisterLeaveHandlers() {
  if (FocusToken() == 0)
    FocusToken() = engine::Application::AddFocusChanged([](bool hasFocus) {
      // Regaining focus is ignored; only its loss counts as leaving.
      if (!hasFocus) LeaveIfLoaded();
    });
  if (QuitToken() == 0) QuitToken() = engine::Application::AddQuitting([] { LeaveIfLoaded(); });
}

void GameDataMgr::UnregisterLeaveHandlers() {
  if (FocusToken() != 0) engine::Application::RemoveHandler(FocusToken());
  if (QuitToken() != 0) engine::Application::RemoveHandler(QuitToken());
  // Back to zero, so that RegisterLeaveHandlers can subscribe again.
  FocusToken() = 0;
  QuitToken() = 0;
}

// ---- views ---------------------------------------------------------------------------------

PlayerDataInfo& GameDataMgr::PlayerData() { return MakeOnce(_playerData, saveData); }
game::ItemListData& GameDataMgr::ItemListData() { return MakeOnce(_itemListData, saveData); }
game::BagData& GameDataMgr::BagData() { return MakeOnce(_bagData, saveData); }
game::PlatformData& GameDataMgr::PlatformData() { return MakeOnce(_platformData, saveData); }
game::FightData& GameDataMgr::FightData() { return MakeOnce(_fightData, saveData); }
game::TavernData& GameDataMgr::TavernData() { return MakeOnce(_tavernData, saveData); }
game::BattlePassData& GameDataMgr::BattlePassData() { return MakeOnce(_battlePassData, saveData); }
game::ShopData& GameDataMgr::ShopData() { return MakeOnce(_shopData, saveData); }
game::DailyQuestData& GameDataMgr::DailyQuestData() { return MakeOnce(_dailyQuestData, saveData); }
game::FirstRechargeData& GameDataMgr::FirstRechargeData() {
  return MakeOnce(_firstRechargeData, saveData);
}
game::DailyPackData& GameDataMgr::DailyPackData() { return MakeOnce(_dailyPackData, saveData); }
game::BoxSlotData& GameDataMgr::BoxSlotData() { return MakeOnce(_boxSlotData, saveData); }

// Installing a view destroys the one it replaces, so references taken earlier from the getter must
// not be used afterwards. The same holds for the setters below.
void GameDataMgr::SetPlayerData(std::unique_ptr<PlayerDataInfo> v) { _playerData = std::move(v); }
void GameDataMgr::SetItemListData(std::unique_ptr<game::ItemListData> v) {
  _itemListData = std::move(v);
}
void GameDataMgr::SetBagData(std::unique_ptr<game::BagData> v) { _bagData = std::move(v); }
void GameDataMgr::SetPlatformData(std::unique_ptr<game::PlatformData> v) {
  _platformData = std::move(v);
}
void GameDataMgr::SetFightData(std::unique_ptr<game::FightData> v) { _fightData = std::move(v); }
void GameDataMgr::SetTavernData(std::unique_ptr<game::TavernData> v) { _tavernData = std::move(v); }
void GameDataMgr::SetBattlePassData(std::unique_ptr<game::BattlePassData> v) {
  _battlePassData = std::move(v);
}
void GameDataMgr::SetShopData(std::unique_ptr<game::ShopData> v) { _shopData = std::move(v); }
void GameDataMgr::SetDailyQuestData(std::unique_ptr<game::DailyQuestData> v) {
  _dailyQuestData = std::move(v);
}
void GameDataMgr::SetFirstRechargeData(std::unique_ptr<game::FirstRechargeData> v) {
  _firstRechargeData = std::move(v);
}
void GameDataMgr::SetDailyPackData(std::unique_ptr<game::DailyPackData> v) {
  _dailyPackData = std::move(v);
}
void GameDataMgr::SetBoxSlotData(std::unique_ptr<game::BoxSlotData> v) {
  _boxSlotData = std::move(v);
}

// ---- cards ---------------------------------------------------------------------------------

std::int32_t GameDataMgr::AddPlayerExp(std::int32_t type, std::int32_t id, std::int32_t lv) {
  // Stays 0 when the card has no configuration row; the clamp below then treats it as quality 1.
  std::int32_t quality = 0;
  // Type 0 looks in the hero table; every other value is looked up as a soldier.
  if (type == 0) {
    if (const auto* row = EntityData_HeroCfgMgr::Instance().GetDataByID(id)) quality = row->Quality;
  } else if (const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(id)) {
    quality = row->Quality;
  }
  std::int32_t exp = 0;
  for (const auto& [key, row] : EntityData_PlayerExpCfgMgr::Instance().Dict()) {
    if (row.SourceType != type || row.Level != lv) continue;
    if (!row.PlayerExp.empty()) {
      const std::int32_t n = static_cast<std::int32_t>(row.PlayerExp.size());
      // The list is indexed by quality minus 1, with quality held inside the list. With four
      // entries, quality 3 reads index 2, quality 0 reads index 0 and quality 6 reads index 3.
      exp = row.PlayerExp[static_cast<std::size_t>(std::clamp(quality, 1, n) - 1)];
    }
    // The first row with this type and level settles the result, even when its list is empty and
    // the experience stays 0.
    break;
  }
  UIHelp::AddPlayerExp(exp, false, "");
  return exp;
}

// Looks for the hero on a seat, then in the bag. For an owned hero only the id of the given card
// matters: exactly one fragment is added, whatever level or fragment count the card carries.
void GameDataMgr::AddHeroData(game::SoldierData data) {
  // This call also creates the formation view, which the direct use of _platformData further down
  // depends on.
  auto& trucks = PlatformData().platformList;
  auto& bag = BagData().HeroList;
  TeamGroup* seated = nullptr;
  for (auto& truck : trucks)
    if (truck.Hero.soldierId == data.soldierId) {
      seated = &truck;
      break;
    }
  auto inBag = std::find_if(bag.begin(), bag.end(), [&](const game::SoldierData& c) {
    return c.soldierId == data.soldierId;
  });
  data.isUnlock = true;
  if (!seated && inBag == bag.end()) {
    bag.push_back(data);
    // The id is recorded only on this path, when the hero is neither seated nor in the bag, so a
    // repeated gift does not list it twice.
    PlayerData().UnlockHeroList().push_back(data.soldierId);
    return;
  }
  if (seated) {
    ++seated->Hero.fragmentCount;
    // A seated hero lives in the formation: write it now, or a quit before the next
    // formation save loses the fragment.
    _platformData->SaveData();
  } else {
    ++inBag->fragmentCount;
  }
}

void GameDataMgr::GetASoldierById(std::int32_t soldierId, std::int32_t lv) {
  const game::SoldierData card{soldierId, SoldierType::Soldier, lv, 0, 0, true};
  GridData* grid = nullptr;
  // Besides finding a grid, the call makes sure that _platformData exists for the save below.
  const bool onBoard = TryGetEmptyGridData(grid);
  if (onBoard) {
    grid->UpdateSoldierData(card);
  } else {
    BagData().SoldierList.push_back(card);
    EventMgr::Instance().Trigger(ListenerType::OnUpdateSoldierCard);
  }
  // A soldier's id enters the list once, however many cards of it are received.
  auto& unlocked = PlayerData().UnlockSoldierList();
  if (std::find(unlocked.begin(), unlocked.end(), soldierId) == unlocked.end())
    unlocked.push_back(soldierId);
  // The board grid reaches the record only through the formation: write it at once, after
  // the unlocked list, so that both go into the same write.
  if (onBoard) _platformData->SaveData();
  // Sent for board and bag alike, after the card and the unlocked list are in place, so listeners
  // see the finished state.
  EventMgr::Instance().Trigger(ListenerType::OnUpdateArmyNum);
}

// The pointer leads into the live list, so edits through it change the real card. Do not keep it
// across anything that adds or removes cards.
game::SoldierData* GameDataMgr::FindHeroCard(std::int32_t id) {
  for (auto& truck : PlatformData().platformList)
    if (truck.Hero.soldierId == id) return &truck.Hero;
  for (auto& card : BagData().HeroList)
    if (card.soldierId == id) return &card;
  return nullptr;
}

bool GameDataMgr::CheckIsNewHero(std::int32_t heroId) { return FindHeroCard(heroId) == nullptr; }

// Returns a copy; changes must go back through SetHeroData. An unowned hero gives a default card.
game::SoldierData GameDataMgr::GetHeroData(std::int32_t id) {
  const game::SoldierData* card = FindHeroCard(id);
  return card ? *card : game::SoldierData{};
}

// Overwrites the first match among the seats and the first in the bag. A hero found in neither
// place is ignored, so this cannot add one. No write is requested here.
void GameDataMgr::SetHeroData(const game::SoldierData& data) {
  for (auto& truck : PlatformData().platformList)
    if (truck.Hero.soldierId == data.soldierId) {
      truck.Hero = data;
      break;
    }
  for (auto& card : BagData().HeroList)
    if (card.soldierId == data.soldierId) {
      card = data;
      break;
    }
}

std::vector<game::SoldierData> GameDataMgr::GetUnLockList() {
  std::vector<game::SoldierData> out;
  // Seated heroes come first, in truck order, then the bag. Empty seats are skipped by their id of
  // 0.
  for (const auto& truck : PlatformData().platformList)
    if (truck.Hero.soldierId > 0) out.push_back(truck.Hero);
  for (const auto& card : BagData().HeroList) out.push_back(card);
  return out;
}

std::vector<game::SoldierData> GameDataMgr::GetLockHeroList() {
  const auto owned = GetUnLockList();
  std::vector<game::SoldierData> out;
  for (const auto& [id, row] : EntityData_HeroCfgMgr::Instance().Dict()) {
    // Rows with ids from 20000 up, and rows not online, are not offered as locked heroes.
    if (id >= 20000 || !row.IsOnline) continue;
    if (std::any_of(owned.begin(), owned.end(),
                    [&, id = id](const game::SoldierData& c) { return c.soldierId == id; }))
      continue;
    out.push_back({id, SoldierType::Soldier, 1, 0, 0, false});
  }
  return out;
}

std::vector<game::SoldierData> GameDataMgr::GetLockSoldierList() {
  // Compared with the unlocked list, not with the cards held: a soldier unlocked once stays out of
  // the result even when no card of it is left.
  const auto& unlocked = PlayerData().UnlockSoldierList();
  std::vector<game::SoldierData> out;
  for (const auto& [id, row] : EntityData_SoldierCfgMgr::Instance().Dict()) {
    if (id >= 2000 || !row.IsOnline) continue;
    if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) continue;
    out.push_back({id, SoldierType::Soldier, 1, 0, 0, false});
  }
  return out;
}

// ---- rows ----------------------------------------------------------------------------------

const EntityData_HeroStarUpCfg* GameDataMgr::GetHeroStarUpData(std::int32_t starUpCode,
                                                               std::int32_t starLevel) {
  // The table is keyed by row id, so finding a code and level pair takes a scan. Null means no
  // such row, for instance a level beyond the last one configured.
  for (const auto& [id, row] : EntityData_HeroStarUpCfgMgr::Instance().Dict())
    if (row.Code == starUpCode && row.Level == starLevel) return &row;
  return nullptr;
}

const EntityData_HeroLevelUpCfg* GameDataMgr::GetHeroLevelUpData(std::int32_t levelUpCode,
                                                                 std::int32_t level) {
  for (const auto& [id, row] : EntityData_HeroLevelUpCfgMgr::Instance().Dict())
    if (row.Code == levelUpCode && row.Level == level) return &row;
  return nullptr;
}

const EntityData_SoldierLevelUpCfg* GameDataMgr::GetSoldierLevelUpData(std::int32_t levelUpCode,
                                                                       std::int32_t level) {
  // Soldier rows carry the code in RelateId, where the hero rows use Code.
  for (const auto& [id, row] : EntityData_SoldierLevelUpCfgMgr::Instance().Dict())
    if (row.RelateId == levelUpCode && row.Level == level) return &row;
  return nullptr;
}

std::vector<const EntityData_DrawGroupCfg*> GameDataMgr::GetDrawGroupByGroupID(
    std::int32_t groupId) {
  std::vector<const EntityData_DrawGroupCfg*> out;
  for (const auto& [id, row] : EntityData_DrawGroupCfgMgr::Instance().Dict())
    if (row.GroupID == groupId) out.push_back(&row);
  return out;
}

// ---- progression ---------------------------------------------------------------------------

std::int32_t GameDataMgr::GetBattlePower() {
  // A running board service supplies its own trucks; without one the formation view's trucks are
  // counted. Locked trucks are not filtered out.
  std::vector<const TeamGroup*> trucks;
  if (IBoardService* board = IBoardService::Get()) {
    trucks = board->BoardTrucks();
  } else {
    for (const auto& truck : Instance().PlatformData().platformList) trucks.push_back(&truck);
  }
  const auto& force = EntityData_BattleForceCfgMgr::Instance();
  std::int64_t power = 0;
  for (const TeamGroup* truck : trucks) {
    if (!truck) continue;
    if (truck->Hero.soldierId != 0) {
      const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(truck->Hero.soldierId);
      // Star levels start at 0 and the rows at 1, so a hero with no stars reads row 1.
      const auto* star = force.GetDataByID(truck->Hero.starLevel + 1);
      const auto* level = force.GetDataByID(truck->Hero.level);
      // A hero counts only when all three rows exist and its quality is 1 to 4. The product is cut
      // to a whole number per hero: a star factor of 1.5 and a power of 101 give 151.
      if (hero && star && level && hero->Quality >= 1 && hero->Quality <= 4)
        power += static_cast<std::int64_t>(star->HeroStar *
                                           static_cast<float>(level->HeroPower(hero->Quality)));
    }
    for (const auto& grid : truck->TeamList) {
      if (grid.SoldierData.soldierId == 0) continue;
      const auto* soldier =
          EntityData_SoldierCfgMgr::Instance().GetDataByID(grid.SoldierData.soldierId);
      const auto* level = force.GetDataByID(grid.SoldierData.level);
      if (soldier && level) power += level->SoldierPower(soldier->Quality);
    }
  }
  // Summed in 64 bits and capped, so a very large total stops at the int32 maximum instead of
  // wrapping to a negative number.
  return static_cast<std::int32_t>(std::min<std::int64_t>(power, INT32_MAX));
}

bool GameDataMgr::IsFunctionUnlock(UnlockFunKey key) {
  const auto* row =
      EntityData_UnlockSystemCfgMgr::Instance().GetDataById(static_cast<std::int32_t>(key));
  // The comparison is strict: with an unlock level of 5 the function is closed at stage 5 and
  // opens at stage 6. A key without a row stays locked.
  return row && row->UnlockLevel < PlayerData().Stage();
}

std::int32_t GameDataMgr::calculateIdleRewardTime() {
  const std::int64_t now = TimeTool::GetTimeStamp();
  auto& player = PlayerData();
  // A time of 0 means nothing was claimed yet. The clock starts at this call, which therefore
  // returns 0 unless the cap is lower.
  if (player.IdleRewardReceivedTime() == 0) player.SetIdleRewardReceivedTime(now);
  const std::int64_t cap = ConstantTable::NumInt(ConstKey::PlayerMaxOfflineHour);
  // A clock set back before the claim gives no idle time rather than a negative one.
  const std::int64_t idle = std::max<std::int64_t>(0, now - player.IdleRewardReceivedTime());
  // With the last claim at 1000, now 1500 and a cap of 300, the result is 300; at 1200 it would be
  // 200.
  return static_cast<std::int32_t>(std::min(idle, cap));
}

float GameDataMgr::getAreaProgress() {
  const std::int32_t stage = PlayerData().Stage();
  // Subtracting 1 makes an area's first stage give 0. If an area had 10 stages, stage 10 would
  // give 0.9 and stage 11 would give 0 again, so a full 1 is not reached.
  return static_cast<float>((stage - 1) % ConstValue::AREA_STAGE_NUM) /
         static_cast<float>(ConstValue::AREA_STAGE_NUM);
}

// ---- formation queries ---------------------------------------------------------------------

bool GameDataMgr::TryGetEmptyGridData(GridData*& grid) {
  // Takes the first free grid in truck order. The result points into the live formation, so
  // filling it changes the board in memory, and the formation must then be saved.
  for (auto& truck : PlatformData().platformList) {
    if (truck.IsLocked) continue;
    for (auto& g : truck.TeamList)
      if (g.SoldierData.soldierId == 0) {
        grid = &g;
        return true;
      }
  }
  grid = nullptr;
  engine::Log::Info("[GameDataMgr] 当前合成位置已满");
  return false;
}

bool GameDataMgr::GetEmptyHeroGridData(std::int32_t& teamid) {
  for (const auto& truck : PlatformData().platformList) {
    // Logs each seat visited, with True for an unlocked truck, up to and including the one chosen.
    engine::Log::Info(std::string("[GameDataMgr] ") + (truck.IsLocked ? "False" : "True") +
                      "     " + std::to_string(truck.Hero.soldierId));
    if (!truck.IsLocked && truck.Hero.soldierId == 0) {
      teamid = truck.TeamId;
      return true;
    }
  }
  // The out value is set on failure as well, so a caller never reads a stale team id.
  teamid = -1;
  engine::Log::Info("[GameDataMgr] 当前合成位置已满");
  return false;
}

std::vector<GameDataMgr::MergeGrid> GameDataMgr::GetCanMergeBySoldierId(
    const game::SoldierData& data, std::int32_t teamId, std::int32_t gridId) {
  std::vector<MergeGrid> out;
  for (const auto& truck : PlatformData().platformList)
    for (const auto& g : truck.TeamList) {
      if (g.SoldierData.soldierId != data.soldierId || g.SoldierData.level != data.level) continue;
      // Leaves out the card's own grid, so that it is not offered to merge with itself. Team and
      // grid must both match, since another truck can hold the same grid id.
      if (truck.TeamId == teamId && g.GridId == gridId) continue;
      out.push_back({true, 0, truck.TeamId, g.GridId});
    }
  return out;
}

std::vector<GameDataMgr::MergeGrid> GameDataMgr::GetCanBagMergeBySoldierId(
    const game::SoldierData& data) {
  std::vector<MergeGrid> out;
  const auto& bag = BagData().SoldierList;
  // Candidates are named by position, which holds only until the bag's list changes. If the given
  // card is itself in the bag, its own index is among the results.
  for (std::size_t i = 0; i < bag.size(); ++i)
    if (bag[i].soldierId == data.soldierId && bag[i].level == data.level)
      out.push_back({false, static_cast<std::int32_t>(i), 0, 0});
  return out;
}

}  // namespace game

#pragma once
// The data manager: owns the saved record for the whole run, loads it (or starts a new game)
// when it is created, hands it to one data view per feature (each made on first use) and is
// the only code that writes the record, as one JSON document under "savev1".
#include <cstdint>
#include <memory>
#include <vector>

#include "data/SaveData.h"
#include "foundation/Singleton.h"

namespace game {

class PlayerDataInfo;
class ItemListData;
class BagData;
class PlatformData;
class FightData;
class TavernData;
class BattlePassData;
class ShopData;
class DailyQuestData;
class FirstRechargeData;
class DailyPackData;
class BoxSlotData;
class GridData;
struct EntityData_HeroStarUpCfg;
struct EntityData_HeroLevelUpCfg;
struct EntityData_SoldierLevelUpCfg;
struct EntityData_DrawGroupCfg;

enum class UnlockFunKey : std::int32_t {
  Empty = 0,
  First_Purchase = 1,
  Task = 2,
  Daily_Package = 3,
  Novice_Package = 4,
  Tavern = 5,
  Soldier_Drawcard = 6,
  Bag = 7,
  Recruit_Skill = 8,
  Battle_Speed = 9,
  Battle_Auto = 10,
};

class GameDataMgr : public Singleton<GameDataMgr> {
 public:
  static constexpr const char* kSaveKey = "savev1";
  // Where an unreadable record is kept before a new game replaces it.
  static constexpr const char* kUnreadableKey = "savev1.unreadable";
  static constexpr std::int32_t GridCount = 6;
  static constexpr std::int32_t TrunkCount = 6;

  // A merge candidate: a board grid or a card of the soldier bag.
  struct MergeGrid {
    bool isFromSceneModel = false;
    std::int32_t bagIndex = 0;
    std::int32_t teamId = 0;
    std::int32_t gridId = 0;
    bool operator==(const MergeGrid&) const = default;
  };

  // Loads the record from the store, or starts a new game.
  GameDataMgr();
  ~GameDataMgr();
  GameDataMgr(const GameDataMgr&) = delete;
  GameDataMgr& operator=(const GameDataMgr&) = delete;

  game::SaveData saveData;

  // One player action: the writes asked for while a scope is open are held back, and the
  // record is written once when the outermost scope ends (not at all when nothing asked).
  //   { GameDataMgr::SaveScope action; grant(); spend(); count(); }  // one write
  class SaveScope {
   public:
    SaveScope();
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

   private:
    GameDataMgr& mgr_;
  };

  // Writes the whole record under "savev1", at once outside a scope, else when the outermost
  // scope ends.
  void SaveData();
  // The scope's two ends, for code that cannot hold a SaveScope object (the views' services).
  void BeginSave();
  void EndSave();
  // Replaces the record by a new game and writes it. Run at load, before any view is made;
  // views made earlier keep the fields they copied.
  void InitSaveData();
  // Offline_Stamp = now; does not write.
  void SaveOffLineStamp();
  std::int64_t GetLastOfflineStamp() const;
  // Sets the tavern's default pool rows (Pool rows 1 and 2) when none is set.
  void CheckDefaultCfg();

  // The time of leaving and the formation go into the record, which is written. Run on focus
  // loss and on quit.
  void OnLeave();
  // Subscribes OnLeave to the application's focus-loss and quit events (once; the start-up
  // calls it). UnregisterLeaveHandlers drops the subscriptions.
  static void RegisterLeaveHandlers();
  static void UnregisterLeaveHandlers();

  // Data views, each made from the record on first use.
  PlayerDataInfo& PlayerData();
  game::ItemListData& ItemListData();
  game::BagData& BagData();
  game::PlatformData& PlatformData();
  game::FightData& FightData();
  game::TavernData& TavernData();
  game::BattlePassData& BattlePassData();
  game::ShopData& ShopData();
  game::DailyQuestData& DailyQuestData();
  game::FirstRechargeData& FirstRechargeData();
  game::DailyPackData& DailyPackData();
  game::BoxSlotData& BoxSlotData();
  void SetPlayerData(std::unique_ptr<PlayerDataInfo> v);
  void SetItemListData(std::unique_ptr<game::ItemListData> v);
  void SetBagData(std::unique_ptr<game::BagData> v);
  void SetPlatformData(std::unique_ptr<game::PlatformData> v);
  void SetFightData(std::unique_ptr<game::FightData> v);
  void SetTavernData(std::unique_ptr<game::TavernData> v);
  void SetBattlePassData(std::unique_ptr<game::BattlePassData> v);
  void SetShopData(std::unique_ptr<game::ShopData> v);
  void SetDailyQuestData(std::unique_ptr<game::DailyQuestData> v);
  void SetFirstRechargeData(std::unique_ptr<game::FirstRechargeData> v);
  void SetDailyPackData(std::unique_ptr<game::DailyPackData> v);
  void SetBoxSlotData(std::unique_ptr<game::BoxSlotData> v);

  // Cards.
  // The player experience a new card is worth (type 0 hero, 1 soldier), granted at once.
  std::int32_t AddPlayerExp(std::int32_t type, std::int32_t id, std::int32_t lv);
  // A hero card: a new hero joins the hero bag, an owned one gains a fragment.
  void AddHeroData(game::SoldierData data);
  // A soldier onto the first empty grid, else into the bag.
  void GetASoldierById(std::int32_t soldierId, std::int32_t lv = 1);
  bool CheckIsNewHero(std::int32_t heroId);
  game::SoldierData GetHeroData(std::int32_t id);
  void SetHeroData(const game::SoldierData& data);
  std::vector<game::SoldierData> GetUnLockList();
  std::vector<game::SoldierData> GetLockHeroList();
  std::vector<game::SoldierData> GetLockSoldierList();

  // Rows.
  static const EntityData_HeroStarUpCfg* GetHeroStarUpData(std::int32_t starUpCode,
                                                           std::int32_t starLevel);
  static const EntityData_HeroLevelUpCfg* GetHeroLevelUpData(std::int32_t levelUpCode,
                                                             std::int32_t level);
  static const EntityData_SoldierLevelUpCfg* GetSoldierLevelUpData(std::int32_t levelUpCode,
                                                                   std::int32_t level);
  static std::vector<const EntityData_DrawGroupCfg*> GetDrawGroupByGroupID(std::int32_t groupId);

  // Progression.
  static std::int32_t GetBattlePower();
  bool IsFunctionUnlock(UnlockFunKey key);
  std::int32_t calculateIdleRewardTime();
  float getAreaProgress();

  // Formation queries. The empty-grid query gives null and false when every unlocked grid
  // is taken.
  bool TryGetEmptyGridData(GridData*& grid);
  bool GetEmptyHeroGridData(std::int32_t& teamid);
  std::vector<MergeGrid> GetCanMergeBySoldierId(const game::SoldierData& data,
                                                std::int32_t teamId = -1, std::int32_t gridId = -1);
  std::vector<MergeGrid> GetCanBagMergeBySoldierId(const game::SoldierData& data);

 private:
  void Load();
  // The hero's card on its seat, else in the hero bag; null when the player lacks it.
  game::SoldierData* FindHeroCard(std::int32_t id);
  void LogStart(const char* what) const;
  void WriteRecord();

  int saveDepth_ = 0;
  bool saveWanted_ = false;

  std::unique_ptr<PlayerDataInfo> _playerData;
  std::unique_ptr<game::ItemListData> _itemListData;
  std::unique_ptr<game::BagData> _bagData;
  std::unique_ptr<game::PlatformData> _platformData;
  std::unique_ptr<game::FightData> _fightData;
  std::unique_ptr<game::TavernData> _tavernData;
  std::unique_ptr<game::BattlePassData> _battlePassData;
  std::unique_ptr<game::ShopData> _shopData;
  std::unique_ptr<game::DailyQuestData> _dailyQuestData;
  std::unique_ptr<game::FirstRechargeData> _firstRechargeData;
  std::unique_ptr<game::DailyPackData> _dailyPackData;
  std::unique_ptr<game::BoxSlotData> _boxSlotData;
};

}  // namespace game

#pragma once
// The day's quests with their progress, the activeness points and the three point chests.
#include <cstdint>
#include <deque>

#include "config/OrderedDict.h"
#include "data/SaveData.h"

namespace game {

enum class QuestType : std::int32_t {
  Advertising = 1,
  Offline = 2,
  Arena = 3,
  PubGemsCard = 4,
  UpSoldier = 5,
  PassStage = 6,
  ArenaWin = 7,
  OpenSoldierTreasure = 8,
  OpenHeroTreasure = 9,
  KillSoldier = 10,
  KillSpecialSoldier = 11,
  PassRewardStage = 12,
  UseEpicHero = 13,
  UseTaleHero = 14,
  PubCashCard = 15,
  GetSoldier = 16,
  GetRareSoldier = 17,
  GetEpicSoldier = 18,
  GetTaleSoldier = 19,
  UpSoldierLevel = 20,
  UpSoldierToThree = 21,
  UpSoldierToFour = 22,
};

struct QuestItemData {
  std::int32_t id = 0;
  QuestType type = QuestType::Advertising;
  std::int32_t state = 0;  // 0 running, 1 complete, 2 claimed
  std::int32_t passCount = 0;
  std::int32_t MaxPassCount = 0;
};

struct QuestTreasureItemData {
  std::int32_t key = 0;    // 30, 60 or 100 points
  std::int32_t state = 0;  // 0 waiting, 1 ready, 2 claimed
  std::int32_t awardid = 0;
};

class DailyQuestData {
 public:
  // A progress tip waiting to be shown: before, after, quest id.
  struct tipsTips {
    std::int32_t startcount = 0;
    std::int32_t nowcount = 0;
    std::int32_t questid = 0;
  };
  // A candidate of the draw.
  struct quest {
    std::int32_t id = 0;
    std::int32_t weight = 0;
    std::int32_t unlockstage = 0;
    std::int32_t neednum = 0;
  };

  static constexpr std::int32_t kChestKeys[3] = {30, 60, 100};

  explicit DailyQuestData(game::SaveData& save);

  OrderedDict<std::int32_t, QuestItemData> questitemdata;
  OrderedDict<std::int32_t, QuestTreasureItemData> questTreasureItemDatas;
  std::int32_t activeCount = 0;
  std::deque<tipsTips> TipsTeam;

  void UpdateState(QuestType questType, std::int32_t passCount);
  void GetRewardById(std::int32_t questid);
  void GetQuestTreasureAward(std::int32_t key);
  std::int32_t GetCountByState() const;
  void ShowTips();
  void RestData();
  // The first running quest of the type, or 0.
  std::int32_t GetQuestItemDataByType(QuestType questType) const;
  // The chest's award row at the current stage; false when there is none.
  bool GetAward(std::int32_t key, std::int32_t& awardid) const;
  void UpdateActiveCount(std::int32_t count);

 private:
  // The chests 30, 60 and 100 with their awards at the current stage; states from `saved`
  // when given, else 0.
  void MakeChests(const OrderedDict<std::int32_t, RewardSaveState>* saved);
  void ResetQuest();
  void SaveData();
  void SetItems();  // copies the view into the record without writing

  game::SaveData& save_;
};

}  // namespace game

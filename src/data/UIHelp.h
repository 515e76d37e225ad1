#pragma once
// Static helpers that every screen uses around the player's data: currency grants and costs,
// player experience, stage chests, rewarded adverts and purchases, toasts, button binding,
// weighted picks, item names, jumps, the daily reset and time conversions.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
}

namespace game {

class UIHelp {
 public:
  struct RewardWeight {
    std::int32_t id = 0;
    float weight = 0.f;
    std::int32_t num = 0;
    std::int32_t level = 0;
    bool operator==(const RewardWeight&) const = default;
  };
  enum class JumpDes : std::int32_t { Main = 1, MoneyQuest = 2, Arena = 3, Shop = 4 };

  using BoolCallback = std::function<void(bool)>;
  using TextCallback = std::function<void(const std::string&)>;

  static constexpr const char* kNoAdToast = "No ad available now.";

  // The time (UTC seconds) the daily reset counts from; 0 at the start of a run.
  static inline std::int64_t UpdateTime = 0;

  // Grants; nothing for 0 or less.
  static void AddMoney(std::int64_t money, bool playEffect = true, std::string_view from = "");
  static void AddGem(std::int64_t gem, bool playEffect = true, std::string_view from = "");
  static void AddHonor(std::int32_t exp, bool playEffect = true, std::string_view from = "");
  static void AddItemPass(std::int32_t num, bool playEffect = true, std::string_view from = "");
  // Adds player experience; a rise of the player level sends one "playerLevelUp".
  static void AddPlayerExp(std::int32_t num, bool playEffect = true, std::string_view from = "");
  // Raises "OnTopLayerPlayerExpChangeEff" with the amount as a 32-bit integer.
  static void ShowPlayerExpEffect(std::int32_t num);
  static void AddHeroBox(std::int32_t num, bool playEffect = true, std::string_view from = "");
  static void AddSoldierBox(std::int32_t num, bool playEffect = true, std::string_view from = "");

  // Costs: listener(false) when the balance is short (or the amount negative), else the
  // amount is spent and listener(true).
  static void CostMoney(std::int32_t money, std::string_view type, BoolCallback listener = {});
  static void CostGem(std::int32_t gem, std::string_view type, BoolCallback listener = {});
  static void CostHonor(std::int32_t exp, std::string_view type, BoolCallback listener = {});

  // A rewarded advert for the placement `type`. One request at a time: a request made while
  // one is unanswered gets listener(false) at once, until the unanswered one is given up
  // (after the settings' advert time-out in real time, or when the game regains focus); an answer
  // to a request given up is ignored. Without an SDK facade no advert can be shown (the failure
  // path runs).
  static void WatchVideo(const std::string& type, BoolCallback listener = {});
  static bool IsVideoPending();
  // A purchase; the pay-waiting panel is open until the answer.
  static void PayForProduct(const std::string& productID, const std::string& price,
                            const std::string& name, TextCallback listener = {},
                            TextCallback errListener = {});
  // The in-app row's product: id, USPrice and Name; nothing for an unknown row.
  static void PayForProduct(std::int32_t productID, TextCallback listener = {},
                            TextCallback errListener = {});

  static void OnBtnClick(engine::Button* btn, std::function<void()> action, bool isSoundOn = true,
                         std::string_view iSe = "button");
  // A short message box over the UI for 2 s (text by key, the key itself as fallback).
  static void Toast(std::string_view content);
  static bool CheckGuiRaycastObjects();

  // Weighted picks: r uniform in [0, sum]; the first entry whose running sum exceeds r.
  static std::int32_t RandomIndex(std::int32_t defValue, const std::vector<RewardWeight>& datas);
  static RewardWeight RandomIndex(const std::vector<RewardWeight>& datas);
  // The pick for a given r: the entry's index, or -1 when none is hit.
  static int PickIndex(const std::vector<RewardWeight>& datas, float r);

  static std::string GetItemNameById(std::int32_t iteamid);
  static void JumpUI(JumpDes id);

  // The daily reset check: true (after resetting packs and quests) once a UTC midnight has
  // passed since UpdateTime.
  static bool IsNextDay();

  // Local date and time of a UTC stamp.
  static std::tm ConvertIntDatetime(std::int64_t utc);
  // Today's local date at hour:00:00, plus `day` days.
  static std::tm SetNewDateTime(std::int32_t day, std::int32_t hour);
  // Seconds since 1970 UTC of a local date and time.
  static std::int32_t ConvertDateTimeInt(const std::tm& time);

  // Fresh state for a test (no reset time, no advert pending).
  static void ResetForTests();
};

}  // namespace game

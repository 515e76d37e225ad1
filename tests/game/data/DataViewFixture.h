/*
 * Runs single views on a bare SaveData, without the data manager. FakeServices is installed as
 * their DataViewServices; it answers from fields the test can set and notes what the views
 * request. Install takes ownership of the fake, the fixture keeps a raw pointer to it, and the
 * fake points back at the fixture's save. A write appends a copy of the record to `written`, so a
 * test can check which fields were already set together at that moment. No tables are loaded until
 * the test calls LoadTables.
 */
#pragma once
// Shared set-up of the daily, shop, pass, tavern and recruit view tests: small configuration
// tables packed from CSV text, a recording services set in place of the rest of the game,
// an injected clock and a seeded random source.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "data/DataViewServices.h"
#include "data/SaveData.h"
#include "engine/core/Random.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/TimeTool.h"
#include "game/data/FixtureTables.h"

namespace game::test {

// Records what the views ask of the game.
class FakeServices : public DataViewServices {
 public:
  struct Event {
    std::string name;
    Params params;
    // The first match wins. A missing key gives an empty text, which cannot be told from an empty
    // value.
    std::string Param(const std::string& key) const {
      for (const auto& [k, v] : params)
        if (k == key) return v;
      return {};
    }
  };

  // Not owned. While it is null, WriteRecord() only counts and item changes skip the write
  // altogether.
  SaveData* record = nullptr;
  int writes = 0;
  int actionDepth = 0;
  bool writeHeld = false;
  std::vector<std::int32_t> heroesGranted;
  std::vector<SaveData> written;  // the record at each write
  std::map<std::int32_t, std::int64_t> items;
  std::vector<std::pair<std::int32_t, std::int64_t>> grants;
  std::int32_t stage = 1;
  std::int32_t buyCardCount = 0;
  IntPair lastUnlock;
  int lastUnlockWrites = 0;
  bool nextDay = false;
  std::vector<Event> events;
  std::vector<std::string> toasts;
  // Pending store and advert answers, run by the test.
  std::vector<std::pair<TextCallback, TextCallback>> payments;
  std::vector<std::string> paidIds;
  std::vector<std::function<void(bool)>> adverts;
  std::vector<std::string> advertPlacements;  // the placement of each advert request
  // Screens.
  bool questTipsOpen = false;
  std::vector<std::tuple<int, int, int>> tipsShown;
  int tipsClosed = 0;
  bool shopTab = false;
  std::vector<std::tuple<int, int, int>> shopScrolls;
  std::vector<bool> heroesSent;
  std::vector<SoldierData> bag;
  // Answer of CanMergeOnBoard, replaceable by the test; by default the board offers no merge.
  std::function<bool(int, int)> boardMerge = [](int, int) { return false; };
  bool arrangeOpen = false;
  std::vector<bool> bagNoice;
  int arrangeRefills = 0;
  bool cardBagOpen = false;
  int cardBagTab = 0;
  std::vector<std::pair<bool, bool>> cardBagRefills;

  // Inside an action the writes are held and made once at its end, as the data manager does.
  void WriteRecord() override {
    if (actionDepth > 0) {
      writeHeld = true;
      return;
    }
    ++writes;
    if (record) written.push_back(*record);
  }
  void BeginAction() override { ++actionDepth; }
  void EndAction() override {
    // Only the outermost end writes. Begin, Begin, write, End, write, End gives one write: the
    // first End brings the depth to 1, the second to 0. The depth has to be 0 before WriteRecord()
    // is called, or the write would be held again.
    if (--actionDepth == 0 && writeHeld) {
      writeHeld = false;
      WriteRecord();
    }
  }
  // Only notes the id: the record is not changed and no write is made, so writes seen around a
  // grant come from the view itself.
  std::int32_t GrantHero(std::int32_t heroId) override {
    heroesGranted.push_back(heroId);
    return 0;
  }
  // Both flags are ignored, so a grant writes the record whatever they say.
  void AddItemNum(std::int32_t id, std::int64_t num, bool, bool) override {
    grants.emplace_back(id, num);
    items[id] += num;
    if (record) WriteRecord();  // a grant with saving writes the record
  }
  bool DelItemNum(std::int32_t id, std::int64_t num) override {
    // An unknown id reads as 0 held, so taking 1 of it fails. A negative amount is refused because
    // subtracting it would add items. Taking 0 succeeds and still writes.
    if (num < 0 || items[id] < num) return false;
    items[id] -= num;
    if (record) WriteRecord();
    return true;
  }
  // Checks for the id first, so that a mere query adds no entry to `items`.
  std::int64_t GetItemNum(std::int32_t id) override { return items.count(id) ? items[id] : 0; }
  std::string GetItemNameById(std::int32_t id) override { return "item" + std::to_string(id); }
  std::int32_t Stage() override { return stage; }
  std::int32_t BuyCardCount() override { return buyCardCount; }
  IntPair LastUnlockSoldier() override { return lastUnlock; }
  void SetLastUnlockSoldier(IntPair v) override {
    lastUnlock = v;
    ++lastUnlockWrites;
  }
  // Answers true once after the test sets nextDay, then false until it is set again.
  bool IsNextDay() override {
    bool r = nextDay;
    nextDay = false;
    return r;
  }
  void LogEvent(std::string_view name, const Params& params) override {
    events.push_back({std::string(name), params});
  }
  void PayForProduct(const std::string& id, const std::string&, const std::string&, TextCallback ok,
                     TextCallback fail) override {
    paidIds.push_back(id);
    payments.emplace_back(std::move(ok), std::move(fail));
  }
  void WatchVideo(const std::string& placement, std::function<void(bool)> listener) override {
    advertPlacements.push_back(placement);
    adverts.push_back(std::move(listener));
  }
  void Toast(std::string_view text) override { toasts.emplace_back(text); }
  std::string Localize(std::string_view key) override {
    // The one text with placeholders, for views that fill in arguments. Other keys come back with
    // "T:" in front, so a test can see which key was used without a text table.
    if (key == "UIMainShop/ShopBuyTips/txt_tips/Inquiry") return "Pay {0} {1} for {2} {3}?";
    return "T:" + std::string(key);
  }
  bool IsQuestTipsOpen() override { return questTipsOpen; }
  void OpenQuestTips(std::int32_t a, std::int32_t b, std::int32_t id) override {
    // The open state follows the calls, so a view that asks again sees the tips open until it
    // closes them.
    questTipsOpen = true;
    tipsShown.emplace_back(a, b, id);
  }
  void CloseQuestTips() override {
    questTipsOpen = false;
    ++tipsClosed;
  }
  bool IsShopTabShowing() override { return shopTab; }
  void ShopContentMoveToPos(std::int32_t e, std::int32_t i, std::int32_t n) override {
    shopScrolls.emplace_back(e, i, n);
  }
  void SendFirstPurchaseHero(bool soon) override { heroesSent.push_back(soon); }
  std::vector<SoldierData> BagSoldiers() override { return bag; }
  bool CanMergeOnBoard(std::int32_t id, std::int32_t level) override {
    return boardMerge(id, level);
  }
  // The bag is counted as it stands, including the card asked about if it lies there. One entry
  // with this id and level gives 1 and no merge; two give 2 and a merge.
  bool CanBagMerge(std::int32_t id, std::int32_t level) override {
    int n = 0;
    for (const auto& c : bag)
      if (c.soldierId == id && c.level == level) ++n;
    return n > 1;
  }
  bool IsArrangeOpen() override { return arrangeOpen; }
  void UpdateBagNoice(bool v) override { bagNoice.push_back(v); }
  void RefillArrange() override { ++arrangeRefills; }
  bool IsCardBagOpen() override { return cardBagOpen; }
  std::int32_t CardBagTabState() override { return cardBagTab; }
  void RefillCardBag(bool heroes, bool byLevel) override {
    cardBagRefills.emplace_back(heroes, byLevel);
  }

  // Returns copies, oldest first.
  std::vector<Event> EventsNamed(const std::string& name) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
};

// Fixture base: tables from CSV, fake services, a fixed clock and a fixed seed.
class DataViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeServices>();
    // Taken before the pointer is moved into Install; not to be used once TearDown has installed
    // null.
    services = fake.get();
    services->record = &save;
    DataViewServices::Install(std::move(fake));
    SetNow(1767225600);  // 2026-01-01 00:00:00 UTC
    engine::Random::Seed(12345);
  }
  void TearDown() override {
    DataViewServices::Install(nullptr);
    TimeTool::ResetClock();
    ConfigManager::Clear();
    EventListenerManager::ResetForTests();
    EventMgr::ResetForTests();
  }

  // May be called again in mid-test to move time. The clock's lambda holds the fixture, so
  // TearDown must reset the clock before the fixture is gone.
  void SetNow(double seconds) {
    now_ = seconds;
    TimeTool::SetClock([this] { return now_; });
  }
  double Now() const { return now_; }

  // Rows for some tables (the CSV text after the header row); the others stay empty.
  void LoadTables(const std::map<std::string, std::string>& rows) { LoadFixtureConfig(rows); }

  // Starts as a default SaveData, not as the new game the manager would set up.
  SaveData save;
  FakeServices* services = nullptr;

 private:
  double now_ = 0;
};

}  // namespace game::test

/*
 * Gives each test a game of its own. SetUp makes a private store folder, drops registered services
 * and singletons, opens the store, fixes the clock and the random seed, then loads the shipped
 * tables if the fixture wants them; TearDown undoes this and closes the store before deleting its
 * folder. Tests reach the manager through Mgr(), compare its live data with the stored text
 * through StoredRecord() or RecordOnDisk(), and imitate a quit with Restart(). The recorder and
 * the fakes only collect calls and callbacks, so the test decides when an answer arrives.
 */
#pragma once
// Fixtures of the player-data tests: a temporary key-value store, the shipped configuration
// or small fixture tables, fresh singletons, a fixed clock, recorders for the two event buses
// and stand-ins for the neighbours the data reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/IBoardService.h"
#include "data/IDrawService.h"
#include "data/ISdkFacade.h"
#include "data/UIHelp.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/Singleton.h"
#include "foundation/TimeTool.h"
#include "game/data/FixtureTables.h"

namespace game::test {

// 2026-03-10 12:00:00 UTC.
inline constexpr std::int64_t kNoon = 1773144000;

// A file that cannot be opened gives an empty vector, because the iterators over a failed stream
// are at their end at once.
inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The shipped configuration data, loaded through the configuration reader.
inline void LoadShippedConfig() {
  // Static, so the file is read once per test process; the parse below still runs for each test,
  // since TearDown clears the tables.
  static const std::vector<std::uint8_t> bytes =
      ReadFile(std::filesystem::path(CONVOY_CONTENT_DIR) / "Config" / "Config.data");
  ConfigLoadError error;
  // A failed ASSERT leaves only this function, but as it is called from SetUp, gtest then skips
  // the test body.
  ASSERT_TRUE(ConfigManager::DeserializeFile(bytes, &error)) << error.ToString();
}

// One CSV row of a table: the given cells by field name, every other cell neutral (0 for
// numbers and booleans, empty texts, NULL lists).
inline std::string Row(std::string_view table,
                       std::initializer_list<std::pair<std::string_view, std::string>> cells) {
  // An unknown table gives an empty text instead of a failure; LoadFixtureConfig checks the table
  // names it is given as keys.
  const ConfigTableInfo* t = FindConfigTable(table);
  if (!t) return {};
  std::string line;
  for (std::size_t i = 0; i < t->fields.size(); ++i) {
    const auto& f = t->fields[i];
    std::string cell;
    switch (f.kind) {
      case FieldKind::Int:
      case FieldKind::Float:
      case FieldKind::Bool:
        cell = "0";
        break;
      case FieldKind::Text:
        break;
      default:
        cell = "NULL";
        break;
    }
    // The row follows the order of the table's fields, so cells may be given in any order. With
    // Int fields ID, Level and Number, the cells Number=4 and ID=3 give "3,0,4". A repeated name
    // takes its last value, and a name that matches no field is dropped silently.
    for (const auto& [name, value] : cells)
      if (name == f.name) cell = value;
    // Values go in unquoted, so a comma inside one would shift the cells after it; the list values
    // in the tests use semicolons.
    line += (i ? "," : "") + cell;
  }
  return line + "\n";
}

// Names (and the first integer payload) raised on both buses.
class EventRecorder {
 public:
  struct Seen {
    std::string name;
    std::optional<std::int64_t> value;
  };
  // The recorder's address is both the owner key of the subscriptions and what the callbacks
  // capture, so it must stay in place for as long as these names can be raised.
  void OnListener(std::initializer_list<std::string_view> names) {
    for (auto name : names)
      EventListenerManager::Instance().AddEventListener(
          name, this, [this, n = std::string(name)](const EventArgs& a) {
            // The name is copied into the callback because the view passed in need not outlive
            // this call.
            seen.push_back({n, a.GetInteger(0)});
          });
  }
  // Appends to the same list as OnListener, so Names() shows the order of events across both
  // buses.
  void OnMgr(std::initializer_list<std::string_view> names) {
    for (auto name : names)
      EventMgr::Instance().AddListener(name, this,
                                       [this, n = std::string(name)](const EventArgs& a) {
                                         seen.push_back({n, a.GetInteger(0)});
                                       });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.name);
    return out;
  }
  std::vector<Seen> seen;
};

// Never answers by itself: the callbacks of a reward or payment request are parked until the test
// runs one. A new request overwrites the parked pair, so only the latest can be answered, while
// rewardRequests still counts them all.
class FakeSdk : public ISdkFacade {
 public:
  void logEvent(const std::string& name, const EventParams& dic) override {
    events.emplace_back(name, dic);
  }
  void showReward(std::function<void()> ok, std::function<void()> fail) override {
    ++rewardRequests;
    rewardOk = std::move(ok);
    rewardFail = std::move(fail);
  }
  void pay(const std::string& productId, const std::string& price, const std::string& name,
           TextCallback ok, TextCallback fail, std::optional<std::string>) override {
    payArgs = {productId, price, name};
    payOk = std::move(ok);
    payFail = std::move(fail);
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
  // The value of `key` in the last `name` event sent, or "" when there is none.
  std::string LastParam(const std::string& name, const std::string& key) const {
    // Goes from the newest event to the oldest; an event of that name without the key does not end
    // the search.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->first == name)
        for (const auto& [k, v] : it->second)
          if (k == key) return v;
    return "";
  }
  std::vector<std::pair<std::string, EventParams>> events;
  int rewardRequests = 0;
  std::function<void()> rewardOk, rewardFail;
  std::vector<std::string> payArgs;
  TextCallback payOk, payFail;
};

// One object serves both interfaces, so board and draw calls end up in the same record.
class FakeScreens : public IBoardService, public IDrawService {
 public:
  std::vector<const TeamGroup*> BoardTrucks() const override { return trucks; }
  void ShowSoldierGet(const SoldierGetRequest& r) override { soldierGets.push_back(r); }
  void ShowGuideHome() override { ++guideHome; }
  void ShowHeroReveal(std::int32_t id, std::function<void()> cb, std::int32_t num) override {
    reveals.emplace_back(id, num);
    // The callback is kept and not run, so whatever waits for the end of the reveal goes on only
    // when the test calls it.
    revealCallbacks.push_back(std::move(cb));
  }
  void ShowCardResult(const CardResult& r, std::int32_t exp, std::int32_t num) override {
    cardResults.push_back({r, exp, num});
  }
  void RefreshBoxSlot() override { ++boxSlotRefreshes; }

  struct Card {
    CardResult result;
    std::int32_t exp;
    std::int32_t num;
  };
  std::vector<const TeamGroup*> trucks;
  std::vector<SoldierGetRequest> soldierGets;
  int guideHome = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> reveals;
  std::vector<std::function<void()>> revealCallbacks;
  std::vector<Card> cardResults;
  int boxSlotRefreshes = 0;
};

// A temporary store, fresh singletons and a clock fixed at kNoon. Tables are loaded by the
// test (shipped by default).
class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int n = 0;
    // The process id separates test processes running side by side, and the counter separates the
    // tests within one, so no two share a folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("convoy_data_test_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(dir_);
    // Runs before the store is opened, so that no singleton made earlier carries its state into
    // this test.
    Fresh();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.string()));
    now_ = kNoon;
    // Reads now_ at each call, so a test moves time by assigning now_. The lambda holds the
    // fixture, which is why TearDown has to reset the clock.
    TimeTool::SetClock([this] { return static_cast<double>(now_); });
    engine::Random::Seed(7);
    if (UseShippedConfig()) LoadShippedConfig();
  }
  void TearDown() override {
    GameDataMgr::UnregisterLeaveHandlers();
    Fresh();
    TimeTool::ResetClock();
    engine::PlayerPrefs::Close();
    ConfigManager::Clear();
    // With an error code remove_all reports a failure instead of throwing, so a folder that cannot
    // be deleted does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  virtual bool UseShippedConfig() const { return true; }

  // Used at both ends of a test. It leaves the store, the clock and the tables alone; those belong
  // to SetUp and TearDown.
  static void Fresh() {
    ISdkFacade::Register(nullptr);
    IBoardService::Register(nullptr);
    IDrawService::Register(nullptr);
    SingletonRegistry::ResetAll();
    EventListenerManager::ResetForTests();
    UIHelp::ResetForTests();
    engine::UIManager::Reset();
    engine::PlayerLoop::Reset();
    engine::InputDriver::Reset();
  }
  // The game quits and starts again on the same store: only the stored text survives.
  void Restart() {
    // The manager goes first, so the next Mgr() call builds a new one from the reopened store.
    // References taken from the old manager must be fetched again after this. Tables and clock
    // stay as they were.
    GameDataMgr::ResetForTests();
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.string()));
  }
  static GameDataMgr& Mgr() { return GameDataMgr::Instance(); }
  static std::string Stored() { return engine::PlayerPrefs::GetString(GameDataMgr::kSaveKey); }
  static SaveData StoredRecord() {
    auto r = SaveData::FromJson(Stored());
    // EXPECT and not ASSERT, since the function returns a value; an unreadable record fails the
    // test and a default one is returned to carry on with.
    EXPECT_TRUE(r.has_value());
    return r.value_or(SaveData{});
  }
  // The record as it stands in the store's file, read by a second reader.
  SaveData RecordOnDisk() const {
    engine::KeyValueStore disk;
    EXPECT_TRUE(disk.Open(dir_.string()));
    auto record = SaveData::FromJson(disk.GetString(GameDataMgr::kSaveKey));
    EXPECT_TRUE(record.has_value());
    return record.value_or(SaveData{});
  }

  std::filesystem::path dir_;
  std::int64_t now_ = kNoon;
};

}  // namespace game::test

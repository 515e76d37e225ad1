// The settings pop-up and the language choice driven through their controls, and the
// developer console's commands.
#include <gtest/gtest.h>

#include <string>

#include "config/AppSettings.h"
#include "config/ConfigRecords.h"
#include "data/BagData.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/SimulatedSdk.h"
#include "engine/audio/AudioManager.h"
#include "game/home/HomeScreenFixture.h"
#include "platform/NativeSupport.h"
#include "ui/home/GMDebug.h"
#include "ui/home/UICommonTips.h"
#include "ui/home/UILanguage.h"
#include "ui/home/UISetting.h"

namespace game::test {
namespace {

// Drives the settings pop-up, the language list and the developer console through taps and key
// presses, then checks both the labels on screen and the state behind them. The tests that need
// the pop-up open it through OpenSettings and tap its controls. Results are read back from the
// audio and player settings, the record on disk, the Java calls and the opened URLs. A simulated
// SDK is installed around each test, and its client version is the one the pop-up shows. The
// console test is built only when CONVOY_DEVELOPER is set.
class SettingsTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the rest would run on a half-built fixture.
    if (HasFatalFailure()) return;
    engine::AndroidJava::Reset();
    engine::SimulatedSdkOptions o;
    o.clientVersion = "1.2.3";
    engine::SimulatedSdk::Install(o);
  }
  // Undoes SetUp in reverse, the base fixture last. GoogleTest calls this even when SetUp failed,
  // so Uninstall can run with no Install before it.
  void TearDown() override {
    engine::SimulatedSdk::Uninstall();
    engine::AndroidJava::Reset();
    HomeScreenTest::TearDown();
  }
  // Gives null when nothing opens or the screen is of another type, so callers assert the result
  // before using it. The step lets one frame pass before the first tap.
  static UISetting* OpenSettings() {
    auto* s = dynamic_cast<UISetting*>(
        engine::UIManager::OpenByName(UISetting::kName, engine::UILayer::PopUp));
    Step();
    return s;
  }
};

TEST_F(SettingsTest, EachSwitchStoresItsStateAndShowsIt) {
  PlayerDataInfo& player = Mgr().PlayerData();
  struct Case {
    const char* name;
    // Pointers to members let the table exist before the pop-up does; `s->*c.toggle` picks the
    // control later.
    engine::Handle<engine::Toggle> UISetting::*toggle;
    engine::Handle<engine::Text> UISetting::*text;
    // A plain function pointer takes only lambdas without captures, which is why the entries reach
    // the data through Instance() and not through `player`.
    bool (*stored)();
  };
  const Case cases[] = {
      {"music", &UISetting::BtnMusic, &UISetting::TextMusic,
       [] { return engine::AudioManager::IsMusicOn(); }},
      {"sound", &UISetting::BtnSfx, &UISetting::TextSfx,
       [] { return engine::AudioManager::IsSoundOn(); }},
      {"effects", &UISetting::BtnFx, &UISetting::TextFx,
       [] { return GameDataMgr::Instance().PlayerData().IsEffectOn(); }},
      {"notifications", &UISetting::BtnNotification, &UISetting::TextNotification,
       [] { return GameDataMgr::Instance().PlayerData().IsNotificateOn(); }},
      {"vibration", &UISetting::BtnVibration, &UISetting::TextVibrate,
       [] { return GameDataMgr::Instance().PlayerData().IsVibrateOn(); }},
  };
  // Fixes the starting value, so the single tap in the loop must leave vibration off for the disk
  // check at the end.
  player.SetIsVibrateOn(true);
  UISetting* s = OpenSettings();
  ASSERT_TRUE(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool before = c.stored();
    // The switch opens showing what is stored.
    EXPECT_EQ((s->*c.toggle)->isOn(), before);
    EXPECT_EQ((s->*c.text)->text(), Tr(before ? "UISetting/On" : "UISetting/Off"));
    Tap((s->*c.toggle).Get());
    EXPECT_EQ(c.stored(), !before);
    EXPECT_EQ((s->*c.text)->text(), Tr(before ? "UISetting/Off" : "UISetting/On"));
  }
  // Vibration was on: now off in the record on disk.
  EXPECT_FALSE(player.IsVibrateOn());
  // Reads the saved record, so a switch that changed only in memory would fail here.
  EXPECT_FALSE(RecordOnDisk().Shake_Switch);
}

TEST_F(SettingsTest, ShowsTheVersionAndOpensMailAndLinks) {
  UISetting* s = OpenSettings();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->TextVersion->text(), "V1.2.3");

  // Drops the calls made while the pop-up opened, so a "toEmail" found below comes from the tap.
  engine::AndroidJava::ClearCalls();
  Tap(s->BtnFeedback.Get());
  bool mailed = false;
  for (const auto& c : engine::AndroidJava::Calls())
    if (c.className == NativeSupport::kJavaClass && c.method == "toEmail") mailed = true;
  EXPECT_TRUE(mailed);

  Tap(s->BtnDiscard.Get());
  EXPECT_EQ(engine::Application::OpenedURLs().back(), AppSettings::Get().chat_invite);
  Tap(s->BtnFacebook.Get());
  EXPECT_EQ(engine::Application::OpenedURLs().back(), AppSettings::Get().social_page);
  Tap(s->BtnClose.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UISetting>());
}

TEST_F(SettingsTest, ChoosingALanguageChangesTheTextsOfEveryOpenScreen) {
  // The literal texts below hold only when the test starts in English.
  ASSERT_EQ(engine::LocalizationManager::CurrentLanguage(), "English");
  auto* tips = engine::UIManager::Open<UICommonTips>();
  ASSERT_TRUE(tips);
  // This pointer is kept across the language change, so the later check proves that the label
  // already on screen was rewritten, without reopening its screen.
  auto* okLabel =
      tips->btn_tips_ok->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
  ASSERT_TRUE(okLabel);
  EXPECT_EQ(okLabel->text(), "Confirm");
  UISetting* s = OpenSettings();
  ASSERT_TRUE(s);
  Tap(s->BtnLanguage.Get());
  auto* choice = engine::UIManager::Get<UILanguage>();
  ASSERT_TRUE(choice);
  // One entry per language, in the table's order, the current one selected.
  ASSERT_EQ(choice->items.size(), 2u);
  EXPECT_EQ(choice->items[0]->TextLanguage->text(), "English");
  EXPECT_EQ(choice->items[1]->TextLanguage->text(), "Chinese");
  EXPECT_TRUE(Active(choice->items[0]->ImgSelected));
  EXPECT_FALSE(Active(choice->items[1]->ImgSelected));

  Tap(choice->items[1].Get());
  EXPECT_EQ(engine::LocalizationManager::CurrentLanguage(), "Chinese");
  EXPECT_FALSE(engine::UIManager::IsOpen<UILanguage>());
  // The expected word depends on the stored switch, which this test does not set.
  EXPECT_EQ(s->TextVibrate->text(), Mgr().PlayerData().IsVibrateOn() ? "开" : "关");
  EXPECT_EQ(okLabel->text(), "确定");
  // Reopened, the choice marks the new language.
  Tap(s->BtnLanguage.Get());
  // Choosing a language closed the list, so it is fetched again; the earlier pointer must not be
  // reused.
  choice = engine::UIManager::Get<UILanguage>();
  ASSERT_TRUE(choice);
  EXPECT_FALSE(Active(choice->items[0]->ImgSelected));
  EXPECT_TRUE(Active(choice->items[1]->ImgSelected));
}

#if CONVOY_DEVELOPER
TEST_F(SettingsTest, TheConsoleRunsItsCommandsAndRefusesBadOnes) {
  constexpr std::int32_t kHero = 10401;
  constexpr std::int32_t kSoldier = 1001;
  ASSERT_TRUE(EntityData_HeroCfgMgr::Instance().GetDataByID(kHero));
  ASSERT_TRUE(EntityData_SoldierCfgMgr::Instance().GetDataByID(kSoldier));
  // The refusal cases rely on these two ids being absent from the tables.
  ASSERT_FALSE(EntityData_HeroCfgMgr::Instance().GetDataByID(99999));
  ASSERT_FALSE(EntityData_SoldierCfgMgr::Instance().GetDataByID(9998));
  ASSERT_TRUE(Mgr().CheckIsNewHero(kHero));

  auto* console = engine::GameObject::Create("Console")->AddComponent<GMDebug>();
  // Returns true when the command ran. A refused command leaves its text in place, which the loop
  // below also checks.
  auto run = [&](const std::string& text) {
    console->command = text;
    engine::InputDriver::KeyPress(engine::KeyCode::Return);
    Step(2);
    return console->command.empty();  // emptied: the command ran to its end
  };
  const std::int64_t money = Mgr().ItemListData().GetMoneyNum();
  const std::int64_t gems = Mgr().ItemListData().GetGemNum();
  const std::size_t soldiers = Mgr().BagData().SoldierList.size();
  struct Case {
    const char* text;
    bool ran;
  };
  // "sod,10401" gives a hero's id to the soldier command. "sod,1001,0" runs with a count of zero,
  // so the bag must keep its size.
  const Case cases[] = {
      {"hero,500", false},  {"hero,99999", false}, {"hero,abc", false},  {"hero", false},
      {"sod,10401", false}, {"sod,9998", false},   {"sod,1001,0", true}, {"my", false},
      {"my,12x", false},    {"my,250", true},      {"zs,7", true},       {"stage,12", true},
      {"dance,1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(run(c.text), c.ran);
    if (!c.ran) EXPECT_EQ(console->command, c.text);
  }
  // Exactly 250 more shows that "my,12x" was refused whole and its leading 12 was not added.
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), money + 250);
  EXPECT_EQ(Mgr().ItemListData().GetGemNum(), gems + 7);
  EXPECT_EQ(Mgr().PlayerData().Stage(), 12);
  EXPECT_TRUE(Mgr().CheckIsNewHero(kHero));  // refused ids added nothing
  EXPECT_EQ(Mgr().BagData().SoldierList.size(), soldiers);

  // A new hero: one bag card, then a fragment for each further copy.
  EXPECT_TRUE(run("hero,10401,3"));
  int cards = 0;
  for (const auto& h : Mgr().BagData().HeroList)
    if (h.soldierId == kHero) {
      ++cards;
      // Three copies: the first becomes the card, the other 3 - 1 = 2 become fragments.
      EXPECT_EQ(h.fragmentCount, 2);
    }
  // The check inside the loop is skipped when no card matches, so the count is needed to catch a
  // missing hero as well as a duplicated one.
  EXPECT_EQ(cards, 1);
  EXPECT_FALSE(Mgr().CheckIsNewHero(kHero));
}
#endif

}  // namespace
}  // namespace game::test

// The player level track and its rows: each row's reached, claimable and claimed state, rope
// segment and marker; the claim with its one write surviving a restart, taps a row ignores, the
// hero preview; the list's order and opening place, the jump buttons, the developer control
// driving the open rows and the top bar's level-up screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/field/GameScene.h"
#include "battle/field/PoolManager.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GridScroller.h"
#include "foundation/ListenerType.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/battle/ITopLayer.h"
#include "ui/home/PlayerLevelItem.h"
#include "ui/home/UIMainHeroInfo.h"
#include "ui/home/UIPlayerLevel.h"

namespace game::test {
namespace {

// Shipped levels around the first hero reward: 9 (cash, 2060), 10 (hero 10002, 2510),
// 11 (cash, 3010), 12 (gems, 3540); 2 is a soldier card (60); 50, the top, a hero (44820).
constexpr std::int32_t kExp9 = 2060, kExp10 = 2510, kExp11 = 3010;
constexpr float kCell = PlayerLevelItem::kItemHeight;

class PlayerLevelTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
    IDrawService::Register(&screens);
    IBoardService::Register(&screens);
    PanelLog().clear();
    engine::UIManager::Register<RecordedPanel<30>>(UIMainHeroInfo::kName, engine::UILayer::PopUp);
  }
  static PlayerDataInfo& Player() { return Mgr().PlayerData(); }
  static ItemListData& Items() { return Mgr().ItemListData(); }
  static std::uint64_t Writes() { return engine::PlayerPrefs::Store().WriteCount(); }
  static UIPlayerLevel* OpenTrack() {
    auto* track = dynamic_cast<UIPlayerLevel*>(
        engine::UIManager::OpenByName(UIPlayerLevel::kName, engine::UILayer::PopUp));
    Step();
    return track;
  }
  static int IndexOf(const UIPlayerLevel& track, int level) {
    for (std::size_t i = 0; i < track.itemListData.size(); ++i)
      if (track.itemListData[i] && track.itemListData[i]->Level == level)
        return static_cast<int>(i);
    return -1;
  }
  // A row of its own over the open track (each at its own height, so that taps find it), bound
  // as the track binds its list cells.
  PlayerLevelItem* Row(int level) {
    UIPlayerLevel* track = engine::UIManager::Get<UIPlayerLevel>();
    if (!track) track = OpenTrack();
    const float y = 600.f - 250.f * static_cast<float>(rows_++ % 6);
    PlayerLevelItem* row =
        PlayerLevelItem::Build("Row" + std::to_string(level),
                               engine::UIManager::LayerRoot(engine::UILayer::PopUp), {0.f, y});
    row->gameObject()->SetActive(true);
    Bind(row, level);
    return row;
  }
  static void Bind(PlayerLevelItem* row, int level) {
    UIPlayerLevel* track = engine::UIManager::Get<UIPlayerLevel>();
    ASSERT_TRUE(track);
    track->InitItem(row->transform(), IndexOf(*track, level));
  }
  static bool Mark(const PlayerLevelItem* row, const char* name) {
    const engine::GameObject* root = row->cfgData->RewardType == 2   ? row->SoldierRoot.Get()
                                     : row->cfgData->RewardType == 3 ? row->HeroRoot.Get()
                                                                     : row->ItemRoot.Get();
    const engine::Transform* t = root->transform()->Find(name);
    return t && t->gameObject()->activeInHierarchy();
  }
  static void TapReward(PlayerLevelItem* row) {
    const engine::GameObject* root = row->cfgData->RewardType == 2   ? row->SoldierRoot.Get()
                                     : row->cfgData->RewardType == 3 ? row->HeroRoot.Get()
                                                                     : row->ItemRoot.Get();
    Tap(root->GetComponent<engine::Button>());
  }
  static float Fill(const PlayerLevelItem* row) {
    return dynamic_cast<const engine::RectTransform*>(row->ProccessBar->GetChild(0))->sizeDelta().y;
  }
  FakeSdk sdk;
  FakeScreens screens;
  int rows_ = 0;
};

TEST_F(PlayerLevelTest, RowsShowReachClaimRopeAndMarkerByExperience) {
  struct Case {
    std::int32_t exp;
    int level;
    bool reached;
    float segment;
    float fill;
    bool marker;
    float markerY;
  };
  const Case cases[] = {
      // Exactly at a level: reached and claimable, segment full, marker at the gap's start.
      {kExp10, 10, true, 3 * kCell, 3 * kCell, true, 0.f},
      {kExp10, 9, true, 2 * kCell, 2 * kCell, false, 0.f},
      {kExp10, 11, false, 3 * kCell, 0.f, false, 0.f},  // above a hero row: three cells
      {kExp10, 12, false, 2 * kCell, 0.f, false, 0.f},  // between item rows: two cells
      // Part way from 9 to 10: row 9 holds the marker, its gap three cells (a hero above).
      {2260, 9, true, 2 * kCell, 2 * kCell, true, 3 * kCell * 200.f / 450.f},
      {2260, 10, false, 3 * kCell, 3 * kCell * 200.f / 450.f, false, 0.f},
      // Part way from 11 to 12: two cells between item rows.
      {3275, 11, true, 3 * kCell, 3 * kCell, true, 2 * kCell * 0.5f},
      // Level 1 always shows its long, full segment.
      {0, 1, true, 6 * kCell, 6 * kCell, true, 0.f},
      // The top of the table never shows the marker, however far beyond it.
      {999999, 50, true, 3 * kCell, 3 * kCell, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("exp " + std::to_string(c.exp) + " level " + std::to_string(c.level));
    Player().SetPlayerExp(c.exp);
    PlayerLevelItem* row = Row(c.level);
    ASSERT_TRUE(row->cfgData);
    EXPECT_EQ(row->LevelText->text(), std::to_string(c.level));
    EXPECT_EQ(row->ExpText->text(), std::to_string(row->cfgData->RequiredExp));
    EXPECT_EQ(row->isReach, c.reached);
    EXPECT_EQ(Mark(row, "LockMark"), !c.reached);
    EXPECT_EQ(Mark(row, "ClainMark"), c.reached);
    EXPECT_EQ(Mark(row, "ClaimEff"), c.reached);
    EXPECT_FALSE(Mark(row, "GetMark"));
    EXPECT_FLOAT_EQ(row->ProccessBar->sizeDelta().y, c.segment);
    EXPECT_NEAR(Fill(row), c.fill, 0.01f);
    EXPECT_EQ(Active(row->PositionMark), c.marker);
    if (c.marker) {
      EXPECT_NEAR(row->PositionMark->transform()->localPosition().y, c.markerY, 0.01f);
      EXPECT_EQ(row->CurExpText->text(), std::to_string(c.exp));
    }
    engine::UIManager::Close<UIPlayerLevel>();
    Step();
  }
}

TEST_F(PlayerLevelTest, RowsShowTheirRewardKindAndAnEmptyCellShowsNothing) {
  Player().SetPlayerExp(kExp10);
  PlayerLevelItem* cash = Row(9);
  EXPECT_TRUE(Active(cash->ItemRoot));
  EXPECT_FALSE(Active(cash->SoldierRoot));
  EXPECT_FALSE(Active(cash->Root3D));
  EXPECT_EQ(cash->ItemNum->text(), "18000");
  PlayerLevelItem* soldier = Row(2);
  EXPECT_TRUE(Active(soldier->SoldierRoot));
  EXPECT_EQ(soldier->SoldierNum->text(), "x1");
  PlayerLevelItem* hero = Row(10);
  EXPECT_TRUE(Active(hero->HeroRoot));
  EXPECT_TRUE(Active(hero->Root3D));
  EXPECT_EQ(hero->HeroNum->text(), "x1");
  EXPECT_FALSE(hero->HeroName->text().empty());
  // Each row films into a picture of its own.
  ASSERT_TRUE(hero->randerTexture);
  EXPECT_EQ(hero->randerTexture->width(), 600);
  EXPECT_NE(hero->randerTexture, cash->randerTexture);
  EXPECT_EQ(hero->HeroImage->renderTexture(), hero->randerTexture);

  // A recycled cell: emptied it shows nothing; bound again it claims for its new level only.
  hero->InitItem(nullptr, 0, 0, 0, 0, 0);
  EXPECT_FALSE(Active(hero->Root));
  EXPECT_FALSE(Active(hero->Root3D));
  Bind(hero, 9);
  EXPECT_FALSE(Active(hero->HeroRoot));
  TapReward(hero);
  EXPECT_TRUE(Items().IsCollectLevelReward(9));
  EXPECT_FALSE(Items().IsCollectLevelReward(10));
  EXPECT_TRUE(Mark(hero, "GetMark"));
}

TEST_F(PlayerLevelTest, AClaimGrantsRecordsOnceAndSurvivesARestart) {
  Player().SetPlayerExp(kExp11);
  PlayerLevelItem* row = Row(11);
  const std::int64_t money = Items().GetMoneyNum();
  EventRecorder seen;
  seen.OnListener({ListenerType::ClaimLevelReward});
  const auto writes = Writes();
  TapReward(row);
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_EQ(Items().GetMoneyNum(), money + 22000);
  EXPECT_TRUE(Mark(row, "GetMark"));
  EXPECT_FALSE(Mark(row, "ClainMark"));
  EXPECT_FALSE(Mark(row, "ClaimEff"));
  EXPECT_EQ(seen.Names(), std::vector<std::string>{"ClaimLevelReward"});
  ASSERT_FALSE(sdk.events.empty());
  EXPECT_EQ(sdk.events.back().first, "claimExpReward");
  EXPECT_EQ(sdk.events.back().second,
            (ISdkFacade::EventParams{{"level", "1"}, {"playerLevel", "11"}}));

  // Tapped again, the claimed row grants nothing and writes nothing.
  TapReward(row);
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_EQ(Items().GetMoneyNum(), money + 22000);

  const SaveData disk = RecordOnDisk();
  EXPECT_EQ(disk.Player_Level_Reward, std::vector<std::int32_t>{11});
  Restart();
  EXPECT_TRUE(Mgr().ItemListData().IsCollectLevelReward(11));
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), money + 22000);
}

TEST_F(PlayerLevelTest, HeroRowsClaimTheCardOrPreviewTheHeroUntilReached) {
  // Not reached: the tap opens the hero detail and claims nothing.
  Player().SetPlayerExp(kExp9);
  PlayerLevelItem* hero = Row(10);
  const auto writes = Writes();
  TapReward(hero);
  EXPECT_EQ(PanelsOpened(), std::vector<std::string>{UIMainHeroInfo::kName});
  const auto* preview = OpenedWith<UIMainHeroInfoData>(UIMainHeroInfo::kName);
  ASSERT_TRUE(preview);
  ASSERT_LT(preview->index, static_cast<int>(preview->dataList.size()));
  EXPECT_EQ(preview->dataList[static_cast<std::size_t>(preview->index)].soldierId, 10002);
  EXPECT_EQ(Writes(), writes);
  EXPECT_FALSE(Items().IsCollectLevelReward(10));
  // An item row not reached ignores the tap.
  TapReward(Row(11));
  EXPECT_EQ(PanelsOpened().size(), 1u);
  EXPECT_EQ(Writes(), writes);

  // The preview's list: owned heroes first, then the rest, at the reward's hero.
  const auto [list, index] = PlayerLevelItem::HeroPreviewList(10002);
  ASSERT_LT(index, static_cast<int>(list.size()));
  EXPECT_EQ(list[static_cast<std::size_t>(index)].soldierId, 10002);
  EXPECT_EQ(PlayerLevelItem::HeroPreviewList(4242).second, 0);

  // Reached: the hero card is granted (its reveal shown) in one write; claimed, a tap does
  // nothing, not even the preview.
  Player().SetPlayerExp(kExp10);
  hero = Row(10);
  PanelLog().clear();
  const auto before = Writes();
  TapReward(hero);
  EXPECT_EQ(Writes(), before + 1);
  EXPECT_TRUE(Items().IsCollectLevelReward(10));
  EXPECT_TRUE(Mgr().GetHeroData(10002).soldierId == 10002);
  ASSERT_EQ(screens.reveals.size(), 1u);
  EXPECT_EQ(screens.reveals[0].first, 10002);
  TapReward(hero);
  EXPECT_TRUE(PanelLog().empty());
  EXPECT_EQ(Writes(), before + 1);
}

TEST_F(PlayerLevelTest, TheMarkersTipTellsTheExperienceStillMissing) {
  Player().SetPlayerExp(3275);  // half way from 11 (3010) to 12 (3540)
  PlayerLevelItem* row = Row(11);
  ASSERT_TRUE(Active(row->PositionMark));
  EXPECT_FALSE(Active(row->PositionTip));
  Tap(row->PositionMark.Get());
  EXPECT_TRUE(Active(row->PositionTip));
  EXPECT_LT(row->PositionTip->localScale().x, 1.f) << "it grows from half its size";
  Hold(0.25f);
  EXPECT_NEAR(row->PositionTip->localScale().x, 1.f, 1e-3f);
  EXPECT_EQ(row->NeedExpTip->text(), engine::LocalizationManager::GetTranslationFormatOr(
                                         "UIPlayerLevel/LevelTips", "", 3540 - 3275));
  // The cell bound again starts with its tip folded away.
  Bind(row, 11);
  EXPECT_FALSE(Active(row->PositionTip));
}

// The hero rows' models come from the view pools: a cell bound again to the same hero keeps its
// model, to another hero gives it back first, and a destroyed row returns its model and lets
// its picture go.
TEST_F(PlayerLevelTest, HeroRowsTakeTheirModelsFromThePoolsAndGiveThemBack) {
  GameScene::RegisterClasses();
  auto* pools = engine::GameObject::Create("Pools")->AddComponent<Manager::PoolManager>();
  Step();
  auto out = [pools](int level) -> std::size_t {
    const auto* cfg = EntityData_PlayerLevelCfgMgr::Instance().GetDataByLevel(level);
    const auto* item = EntityData_ItemCfgMgr::Instance().GetDataById(cfg->Reward[0]);
    const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(std::stoi(item->ExtValue));
    const ViewPrefabPool* pool = pools->PoolOf(hero->UIModel);
    return pool ? pool->OutCount() : 0;
  };
  PlayerLevelItem* row = Row(10);
  ASSERT_TRUE(row->loadModel);
  const Base::View* first = row->loadModel.Get();
  EXPECT_EQ(first->transform()->parent(), row->ModelRoot.Get());
  EXPECT_EQ(out(10), 1u);
  const int index = IndexOf(*engine::UIManager::Get<UIPlayerLevel>(), 10);
  EXPECT_EQ(row->Root3D->transform()->position(),
            (engine::Vector3{0.f, 10000.f, kCell * static_cast<float>(index)}));

  Bind(row, 10);
  EXPECT_EQ(row->loadModel.Get(), first);
  EXPECT_EQ(out(10), 1u);
  Bind(row, 20);
  ASSERT_TRUE(row->loadModel);
  EXPECT_EQ(out(10), 0u);
  EXPECT_EQ(out(20), 1u);

  const engine::RenderTexturePtr picture = row->randerTexture;
  ASSERT_TRUE(picture);
  picture->Create();
  engine::Destroy(row->gameObject());
  Step();
  EXPECT_EQ(out(20), 0u);
  EXPECT_FALSE(picture->IsCreated());

  // The track's own cells: level 10 in view near level 9, its model back when the track closes.
  engine::UIManager::Close<UIPlayerLevel>();
  Step();
  Player().SetPlayerExp(kExp9);
  UIPlayerLevel* track = OpenTrack();
  bool shown = false;
  for (const auto& [i, cell] : track->Scroller()->TranDict())
    if (i == IndexOf(*track, 10))
      shown = cell->gameObject()->GetComponent<PlayerLevelItem>()->loadModel;
  ASSERT_TRUE(shown);
  EXPECT_EQ(out(10), 1u);
  Tap(track->BtnClose.Get());
  Step();
  EXPECT_EQ(engine::UIManager::Get<UIPlayerLevel>(), nullptr);
  EXPECT_EQ(out(10), 0u);
}

TEST_F(PlayerLevelTest, TheListRunsTopDownWithSpacersAndOpensAtTheCurrentLevel) {
  Player().SetPlayerExp(kExp9);
  UIPlayerLevel* track = OpenTrack();
  ASSERT_TRUE(track);
  const auto& list = track->itemListData;
  // 50 rows, each with a spacer below, 5 hero rows with two more, three spacers at the top.
  ASSERT_EQ(list.size(), 3u + 50u * 2u + 5u * 2u);
  EXPECT_EQ(list.back(), nullptr);
  EXPECT_EQ(IndexOf(*track, 1), static_cast<int>(list.size()) - 2);
  // The top: three spacers, the hero spacer, then level 50.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)], nullptr);
  EXPECT_EQ(IndexOf(*track, 50), 4);
  // A hero row has a spacer right above and two below it.
  const int ten = IndexOf(*track, 10);
  EXPECT_EQ(list[ten - 1], nullptr);
  EXPECT_EQ(list[ten + 1], nullptr);
  EXPECT_EQ(list[ten + 2], nullptr);
  EXPECT_EQ(list[ten + 3]->Level, 9);

  const int count = static_cast<int>(list.size());
  const int nine = IndexOf(*track, 9);
  EXPECT_EQ(track->ReachedCell(), nine);
  EXPECT_EQ(track->curLevelIndex, nine - 9);  // R's cell is the tenth from the top
  EXPECT_FLOAT_EQ(track->curExpPos, kCell * static_cast<float>(nine));
  EXPECT_GT(count, track->curLevelIndex);
  // Its visible cells are bound to their entries.
  for (const auto& [index, cell] : track->Scroller()->TranDict())
    EXPECT_EQ(cell->gameObject()->GetComponent<PlayerLevelItem>()->cfgData,
              list[static_cast<std::size_t>(index)]);

  // Part way toward a hero row the point lies within the three-cell gap above R.
  Player().SetPlayerExp(2285);
  track->InitScrollPanel();
  EXPECT_FLOAT_EQ(track->curExpPos, kCell * static_cast<float>(nine) - 570.f * 0.5f);

  // At or beyond the last row's requirement: no offset, and the list opens at its top.
  Player().SetPlayerExp(44820 + 5000);
  track->InitScrollPanel();
  EXPECT_EQ(track->ReachedCell(), 4);
  EXPECT_EQ(track->curLevelIndex, 0);
  EXPECT_FLOAT_EQ(track->curExpPos, 4 * kCell);
}

TEST_F(PlayerLevelTest, JumpButtonsShowByTheCurrentPointAndRebuildTheList) {
  Player().SetPlayerExp(kExp9);
  UIPlayerLevel* track = OpenTrack();
  engine::RectTransform* content = track->ScrollPanel->content.Get();
  const float atOpen = content->anchoredPosition().y;
  EXPECT_FALSE(Active(track->UpPosition));
  EXPECT_FALSE(Active(track->DownPostion));

  // Scrolled up to the top: the point lies far below the view's bottom.
  content->SetAnchoredPosition({0.f, 0.f});
  Step();
  EXPECT_TRUE(Active(track->DownPostion));
  EXPECT_FALSE(Active(track->UpPosition));
  Tap(track->DownPostion.Get());
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, atOpen);
  EXPECT_FALSE(Active(track->DownPostion));

  // Scrolled down past it: the point lies above the view.
  content->SetAnchoredPosition({0.f, track->curExpPos + 100.f});
  Step();
  EXPECT_TRUE(Active(track->UpPosition));
  EXPECT_FALSE(Active(track->DownPostion));
  Tap(track->UpPosition.Get());
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, atOpen);
  EXPECT_FALSE(Active(track->UpPosition));
}

TEST_F(PlayerLevelTest, TheTestControlLevelsUpTheOpenRowsAndTheTopBarAnnouncesIt) {
  ASSERT_TRUE(engine::UIManager::OpenByName(ITopLayer::kName));
  Step();
  UIPlayerLevel* track = OpenTrack();
  if (!track->ButtonTest) GTEST_SKIP() << "the test control exists in developer builds only";
  // A row on screen now, level 1's neighbour.
  PlayerLevelItem* two = nullptr;
  for (const auto& [index, cell] : track->Scroller()->TranDict()) {
    auto* row = cell->gameObject()->GetComponent<PlayerLevelItem>();
    if (row->cfgData && row->cfgData->Level == 2) two = row;
  }
  ASSERT_TRUE(two);
  EXPECT_TRUE(Mark(two, "LockMark"));

  Tap(track->ButtonTest.Get());
  EXPECT_EQ(Player().PlayerExp(), UIPlayerLevel::kTestExp);
  EXPECT_TRUE(Mark(two, "ClainMark"));  // refreshed at once
  EXPECT_FALSE(Mark(two, "LockMark"));
  EXPECT_EQ(RecordOnDisk().EXP, UIPlayerLevel::kTestExp);

  Hold(4.f);
  auto* up = engine::UIManager::Get<UIPlayerLevelUp>();
  ASSERT_TRUE(up);
  EXPECT_EQ(up->LevelText->text(), "50");
  EXPECT_TRUE(Active(up->LvBg));
  EXPECT_TRUE(Active(up->TextLvUp));
  EXPECT_NEAR(up->BtnConfirm->transform()->localScale().x, 1.f, 1e-3f);
  Tap(up->BtnConfirm.Get());
  Step();
  EXPECT_FALSE(engine::UIManager::IsOpen<UIPlayerLevelUp>());
}

TEST_F(PlayerLevelTest, TheLevelUpScreenRevealsItsPartsInTurn) {
  Player().SetPlayerExp(kExp10 + 1);
  auto* up = dynamic_cast<UIPlayerLevelUp*>(
      engine::UIManager::OpenByName(UIPlayerLevelUp::kName, engine::UILayer::PopUp));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->LevelText->text(), "10");
  EXPECT_FALSE(Active(up->LvBg));
  EXPECT_FALSE(Active(up->TextLvUp));
  EXPECT_FALSE(Active(up->Effect_01));
  EXPECT_FLOAT_EQ(up->BtnConfirm->transform()->localScale().x, 0.f);
  Hold(0.12f);
  EXPECT_TRUE(Active(up->TextLvUp));
  EXPECT_TRUE(Active(up->Effect_01));
  EXPECT_FALSE(Active(up->LvBg));
  Hold(0.5f);
  EXPECT_TRUE(Active(up->LvBg));
  EXPECT_NEAR(up->TextLvUp->color().a, 1.f, 1e-3f);
}

}  // namespace
}  // namespace game::test

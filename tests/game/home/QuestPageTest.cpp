// The daily quests page and the quest progress banner: the row order and reuse, a row's look in
// each state, claims through the rows and the chests, the activity bar, the countdown to the
// daily reset across UTC midnight, and the banners of queued progress one after another.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/ConfigRecords.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/QuestItem.h"
#include "ui/home/QuestRewardItem.h"
#include "ui/home/UIMainQuestLayer.h"
#include "ui/home/UIQuestTips.h"

namespace game::test {
namespace {

constexpr std::int64_t kDayStart = kNoon - 43200;

class QuestPageTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    UIHelp::IsNextDay();  // the day's reset is behind us
  }
  static DailyQuestData& Quests() { return Mgr().DailyQuestData(); }
  // The day's quests: (id, state, progress) of rows of the shipped table.
  static void SetQuests(const std::vector<std::tuple<int, int, int>>& quests) {
    Quests().questitemdata.clear();
    for (const auto& [id, state, pass] : quests) {
      const EntityData_DailyQuestCfg* row = EntityData_DailyQuestCfgMgr::Instance().GetDataByID(id);
      ASSERT_NE(row, nullptr) << id;
      Quests().questitemdata.Set(
          id, {id, static_cast<QuestType>(row->Questtype), state, pass, row->QuestTimes});
    }
  }
  static UIMainQuestLayer* Open() {
    auto* page = engine::UIManager::Open<UIMainQuestLayer>();
    Step();
    return page;
  }
  static std::vector<int> RowIds(const UIMainQuestLayer* page) {
    std::vector<int> ids;
    for (const QuestItem* row : page->ShownRows()) ids.push_back(row->questItemData.id);
    return ids;
  }
  static std::uint64_t Writes() { return engine::PlayerPrefs::Store().WriteCount(); }
  static std::int64_t Cash() { return Mgr().ItemListData().GetMoneyNum(); }
};

TEST_F(QuestPageTest, RowsOrderReadyRunningClaimedAndAreReusedOnEveryRebuild) {
  SetQuests({{105, 0, 0}, {101, 1, 3}, {108, 2, 2}, {107, 1, 5}, {103, 0, 4}});
  UIMainQuestLayer* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->layer(), engine::UILayer::PopUp);
  EXPECT_EQ(RowIds(page), (std::vector<int>{101, 107, 103, 105, 108}));
  EXPECT_FALSE(Active(page->questItemTemplate));
  std::vector<QuestItem*> made = page->ShownRows();

  // Fewer quests hide the surplus rows; more make rows only for the extra ones.
  SetQuests({{103, 0, 0}, {101, 0, 0}});
  page->InitView();
  EXPECT_EQ(RowIds(page), (std::vector<int>{101, 103}));
  EXPECT_EQ(page->questItem.size(), 5u);
  SetQuests({{101, 0, 0}, {103, 0, 0}, {105, 0, 0}, {107, 0, 0}, {108, 0, 0}, {201, 0, 0}});
  page->InitView();
  ASSERT_EQ(page->ShownRows().size(), 6u);
  for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(page->ShownRows()[i], made[i]);
  EXPECT_FALSE(Active(page->questItemTemplate));
}

TEST_F(QuestPageTest, ARowShowsItsQuestInEachState) {
  struct Case {
    int state;
    int pass;
    const char* text;
    engine::Color textColor;
    bool go, claim, frame;
    const char* background;
  };
  const Case cases[] = {
      {0, 2, "(2/3)Win 3 stages", QuestItem::kTextColor, true, false, true, "quest_item_notget"},
      {1, 3, "(3/3)Win 3 stages", QuestItem::kReadyTextColor, false, true, true, "quest_item_get"},
      {2, 3, "Win 3 stages", QuestItem::kClaimedTextColor, false, false, false,
       "quest_item_notget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SetQuests({{101, c.state, c.pass}});
    UIMainQuestLayer* page = Open();
    page->InitView();
    ASSERT_EQ(page->ShownRows().size(), 1u);
    const QuestItem* row = page->ShownRows()[0];
    EXPECT_EQ(row->txt_quest_context->text(), c.text);
    EXPECT_EQ(row->txt_quest_context->color(), c.textColor);
    EXPECT_EQ(row->txt_quest_press->text(), "20");
    EXPECT_EQ(Active(row->Btn_quset_go), c.go);
    EXPECT_EQ(Active(row->Btn_quset_Clamin), c.claim);
    EXPECT_EQ(Active(row->img_quest_rewardparent), c.frame);
    EXPECT_EQ(row->img_quest_rewardparent->color(),
              c.state == 1 ? QuestItem::kReadyFrameColor : QuestItem::kFrameColor);
    EXPECT_EQ(row->bg_image->sprite().name, c.background);
    EXPECT_EQ(row->txt_Claim->text(), Tr("UIMainQuestLayer/Claim"));
    EXPECT_EQ(row->txt_go->text(), Tr("UIMainQuestLayer/Go"));
  }
  // A claimed quest's text without ")" stays whole.
  EXPECT_EQ(QuestItem::QuestText("Win 3 stages", 2), "Win 3 stages");
  EXPECT_EQ(QuestItem::QuestText("(1/3)Win (3) stages", 2), "Win (3) stages");
  EXPECT_EQ(QuestItem::QuestText("(1/3)Win", 1), "(1/3)Win");
}

// The claim through the row: one write, the reward, the points, and the page rebuilt with the
// claimed quest last and every row with exactly its own quest's reward icons.
TEST_F(QuestPageTest, ClaimingARowWritesOnceAndRebuildsTheRowsWithTheirOwnIcons) {
  SetQuests({{101, 1, 3}, {105, 0, 1}, {107, 0, 0}});
  UIMainQuestLayer* page = Open();
  ASSERT_EQ(RowIds(page), (std::vector<int>{101, 105, 107}));
  const std::int64_t cash = Cash();
  const std::uint64_t writes = Writes();
  Tap(page->ShownRows()[0]->Btn_quset_Clamin.Get());
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_EQ(Cash(), cash + 3000);
  EXPECT_EQ(Quests().activeCount, 20);
  EXPECT_EQ(Quests().questitemdata.find(101)->state, 2);
  EXPECT_EQ(StoredRecord().Daily_Quest_List.find(101)->State, 2);
  EXPECT_EQ(RowIds(page), (std::vector<int>{105, 107, 101}));
  EXPECT_EQ(page->txt_activecount->text(), "20");
  for (const QuestItem* row : page->ShownRows()) {
    SCOPED_TRACE(row->questItemData.id);
    const auto& reward =
        EntityData_DailyQuestCfgMgr::Instance().GetDataByID(row->questItemData.id)->QuestReward;
    const std::vector<QuestRewardItem*> icons = row->RewardIcons();
    ASSERT_EQ(icons.size(), reward.size());
    const auto& [item, count] = *reward.begin();
    EXPECT_EQ(icons[0]->txt_reward_count->text(), std::to_string(count));
    EXPECT_EQ(icons[0]->image->sprite().name,
              EntityData_ItemCfgMgr::Instance().GetDataById(item)->Icon);
  }
  // A second press on the row that now shows the claimed quest has no button to press; the
  // data view refuses a claim of a claimed quest without writing.
  Quests().GetRewardById(101);
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_EQ(Cash(), cash + 3000);
}

TEST_F(QuestPageTest, TheGoButtonHidesThePageWithoutClosingIt) {
  SetQuests({{101, 0, 0}});
  UIMainQuestLayer* page = Open();
  Tap(page->ShownRows()[0]->Btn_quset_go.Get());
  EXPECT_TRUE(page->isOpen());
  EXPECT_FALSE(page->isShown());
  // Shown again, it rebuilds.
  Quests().questitemdata.find(101)->state = 1;
  page->Show();
  EXPECT_TRUE(Active(page->ShownRows()[0]->Btn_quset_Clamin));
}

TEST_F(QuestPageTest, TheBarIsFullAt150AndEachChestDrawsAndActsByItsState) {
  SetQuests({{101, 0, 0}});
  Quests().activeCount = 150;
  auto& chests = Quests().questTreasureItemDatas;
  chests.find(30)->state = 2;
  chests.find(60)->state = 1;
  chests.find(100)->state = 0;  // never reached by points alone here
  UIMainQuestLayer* page = Open();
  EXPECT_FLOAT_EQ(page->img_slider->fillAmount(), 1.f);
  EXPECT_EQ(page->txt_activecount->text(), "150");
  struct Look {
    const char* sprite;
    bool lit;
  };
  const Look looks[] = {{"open_blue", false}, {"close_purple", true}, {"close_gold", false}};
  for (std::size_t i = 0; i < 3; ++i) {
    const UIMainQuestLayer::Chest& c = page->chests[i];
    SCOPED_TRACE(c.key);
    auto* image = c.img_Treasure->gameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(image->sprite().name, looks[i].sprite);
    EXPECT_EQ(c.animation->enabled(), looks[i].lit);
    EXPECT_EQ(Active(c.effect_after), looks[i].lit);
    EXPECT_EQ(Active(c.effect_forward), looks[i].lit);
    EXPECT_FALSE(Active(c.img_treasure_log));
  }
  // The tip shows the last item of the chest's award row.
  const auto& award =
      EntityData_AwardCfgMgr::Instance().GetDataByID(chests.find(100)->awardid)->item;
  const auto& [lastItem, lastCount] = *std::prev(award.end());
  EXPECT_EQ(page->chests[2].t1->text(), "x" + std::to_string(lastCount));
  EXPECT_EQ(page->chests[2].t2->text(), UIHelp::GetItemNameById(lastItem));

  // A chest not claimable shows its tip only; the page's own area hides it again.
  const std::uint64_t writes = Writes();
  const std::int64_t gems = Mgr().ItemListData().GetGemNum();
  Tap(page->chests[2].img_Treasure.Get());
  EXPECT_TRUE(Active(page->chests[2].img_treasure_log));
  EXPECT_EQ(chests.find(100)->state, 0);
  EXPECT_EQ(Mgr().ItemListData().GetGemNum(), gems);
  EXPECT_EQ(Writes(), writes);
  Tap(page->chests[0].img_Treasure.Get());
  EXPECT_TRUE(Active(page->chests[0].img_treasure_log));
  EXPECT_FALSE(Active(page->chests[2].img_treasure_log));
  Tap(page->Page.Get());
  EXPECT_FALSE(Active(page->chests[0].img_treasure_log));

  // The reached chest is claimed: granted, written, and drawn open.
  Tap(page->chests[1].img_Treasure.Get());
  EXPECT_EQ(chests.find(60)->state, 2);
  EXPECT_GT(Mgr().ItemListData().GetGemNum(), gems);
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_EQ(
      page->chests[1].img_Treasure->gameObject()->GetComponent<engine::Image>()->sprite().name,
      "open_purple");
  EXPECT_FALSE(page->chests[1].animation->enabled());
  EXPECT_FALSE(Active(page->chests[1].img_treasure_log));
}

TEST_F(QuestPageTest, TheCountdownRunsToUtcMidnightAndTheNewDayRebuildsThePage) {
  EXPECT_EQ(UIMainQuestLayer::TimeToReset(kDayStart + 86399), "00:00:01");
  EXPECT_EQ(UIMainQuestLayer::TimeToReset(kDayStart), "24:00:00");
  EXPECT_EQ(UIMainQuestLayer::TimeToReset(kNoon + 3723), "10:57:57");

  now_ = kDayStart + 86398;
  SetQuests({{101, 2, 3}, {103, 1, 15}});
  Quests().activeCount = 20;
  UIMainQuestLayer* page = Open();
  EXPECT_EQ(page->txt_left->text(), "00:00:02");
  EXPECT_EQ(page->txt_quest_title->text(), Tr("UIMainQuestLayer/Title"));
  EXPECT_EQ(page->txt_right->text(), Tr("UIMainQuestLayer/Refreshtime"));
  now_ += 1;
  Hold(1.05f);
  EXPECT_EQ(page->txt_left->text(), "00:00:01");
  EXPECT_EQ(RowIds(page), (std::vector<int>{103, 101}));

  // Past midnight the next tick resets the day: new quests, all running, and no points.
  now_ += 2;
  Hold(1.05f);
  EXPECT_EQ(page->txt_left->text(), "23:59:59");
  ASSERT_FALSE(page->ShownRows().empty());
  EXPECT_EQ(page->ShownRows().size(), Quests().questitemdata.size());
  for (const QuestItem* row : page->ShownRows()) EXPECT_EQ(row->questItemData.state, 0);
  EXPECT_EQ(page->txt_activecount->text(), "0");
  EXPECT_FLOAT_EQ(page->img_slider->fillAmount(), 0.f);
}

TEST_F(QuestPageTest, ClosingThePageForgetsItsRowsAndStopsListening) {
  SetQuests({{101, 1, 3}});
  UIMainQuestLayer* page = Open();
  engine::Handle<QuestItem> row(page->ShownRows()[0]);
  Tap(page->img_quest_close.Get());
  Step();
  EXPECT_EQ(engine::UIManager::Get<UIMainQuestLayer>(), nullptr);
  EXPECT_FALSE(row);
  Quests().GetRewardById(101);  // raises the page's events with no page to hear them
  EXPECT_EQ(Quests().questitemdata.find(101)->state, 2);
}

// The banner of one progress step, as the data view opens it.
class QuestTipsTest : public QuestPageTest {
 protected:
  static UIQuestTips* Tips() { return engine::UIManager::Get<UIQuestTips>(); }
  struct Shown {
    int questid;
    std::string count;
    std::string title;
    bool marked = false;
  };
  // Steps until no banner is up, noting each banner that shows.
  static std::vector<Shown> WatchBanners(float seconds) {
    std::vector<Shown> seen;
    const UIQuestTips* last = nullptr;
    for (int i = 0, n = static_cast<int>(seconds * 100.f); i < n; ++i) {
      if (UIQuestTips* t = Tips(); t && t != last) {
        seen.push_back({t->questid, t->txt_press->text(), t->txt_quest_title->text()});
        last = t;
      }
      if (UIQuestTips* t = Tips(); t && !seen.empty() && Active(t->img_press_yellow))
        seen.back().marked = true;
      engine::PlayerLoop::Step(0.01f);
    }
    return seen;
  }
};

TEST_F(QuestTipsTest, ThreeStepsWhileABannerIsUpShowOneAfterAnotherInOrder) {
  SetQuests({{101, 0, 0}, {103, 0, 3}, {105, 0, 0}});
  Quests().UpdateState(QuestType::PassStage, 1);
  ASSERT_NE(Tips(), nullptr);
  Quests().UpdateState(QuestType::KillSoldier, 20);  // reaches 15 of 15
  Quests().UpdateState(QuestType::UpSoldier, 2);
  EXPECT_EQ(Quests().TipsTeam.size(), 2u);
  const std::vector<Shown> seen = WatchBanners(6.f);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].questid, 101);
  EXPECT_EQ(seen[0].count, "1/3");
  EXPECT_EQ(seen[0].title, "Win 3 stages");
  EXPECT_FALSE(seen[0].marked);
  EXPECT_EQ(seen[1].questid, 103);
  EXPECT_EQ(seen[1].count, "15/15");
  EXPECT_TRUE(seen[1].marked);
  EXPECT_EQ(seen[2].questid, 105);
  EXPECT_EQ(seen[2].count, "2/5");
  EXPECT_FALSE(seen[2].marked);
  EXPECT_EQ(Tips(), nullptr);
  EXPECT_TRUE(Quests().TipsTeam.empty());
}

TEST_F(QuestTipsTest, TheBannerDropsInGrowsItsBarAndLeavesAfterItsTime) {
  struct Case {
    int start, now;
    float life;  // seconds on screen
    float bar;
    bool mark;
  };
  const Case cases[] = {{0, 1, 1.7f, 1.f / 3.f, false}, {1, 3, 2.2f, 1.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    SetQuests({{101, 0, c.start}});
    Quests().UpdateState(QuestType::PassStage, c.now - c.start);
    UIQuestTips* tips = Tips();
    ASSERT_NE(tips, nullptr);
    const float top = UIQuestTips::Top();
    EXPECT_FLOAT_EQ(top, 1260.f);  // half of 1920, plus 300
    EXPECT_FLOAT_EQ(tips->img_press_green->transform()->localScale().x,
                    static_cast<float>(c.start) / 3.f);
    EXPECT_EQ(tips->txt_yellow->text(), Tr("UIMainQuestLayer/Completed"));
    EXPECT_FALSE(Active(tips->img_press_yellow));
    Hold(0.45f);  // dropped and settled
    EXPECT_FLOAT_EQ(tips->ui_parent->localPosition().y, top - UIQuestTips::kSettle);
    Hold(0.45f);  // the bar has grown
    EXPECT_NEAR(tips->img_press_green->transform()->localScale().x, c.bar, 1e-4f);
    Hold(c.life - 0.9f - 0.05f);
    ASSERT_EQ(Tips(), tips);
    EXPECT_EQ(Active(tips->img_press_yellow), c.mark);
    Hold(0.1f);
    EXPECT_EQ(Tips(), nullptr);
    Step();
  }
  EXPECT_FLOAT_EQ(UIQuestTips::GetWidth(1, 4), 0.25f);
  EXPECT_FLOAT_EQ(UIQuestTips::GetWidth(1, 0), 0.f);
}

}  // namespace
}  // namespace game::test

// The hero detail on the shipped tables: the star block and skill row by star level, the level
// price and its spend, paging round the list on one render target, the skill detail's lines,
// a skill's unlock, a hero not owned, the tutorial step, and a seated hero's upgrade read back
// after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/field/GameScene.h"
#include "battle/field/PoolManager.h"
#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/FixtureTables.h"
#include "game/field/FakeGuide.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainHeroInfo.h"

namespace game::test {
namespace {

// Drives the hero detail panel through its buttons and handlers, and compares its widgets, the
// player's honour and the saved record with values looked up in the config tables. Open takes a
// list of cards and an index, paging moves that index, and an upgrade changes both the shown card,
// _bossData, and its entry in the list. Honour, stage and patched table cells are set before the
// panel opens, because its first fill is what the checks read. The model tests add a stage and
// view pools, and the last test goes on through a restart.
constexpr std::int32_t kHero = 10001;  // skills 40111 (active) and 40131 (passive)

// The defaults give an owned hero at level 1 and star 0 with no fragments; pass false last for a
// hero that is listed but not owned.
SoldierData Hero(std::int32_t id, std::int32_t level = 1, std::int32_t star = 0,
                 std::int32_t fragments = 0, bool owned = true) {
  return SoldierData{id, SoldierType::Hero, level, star, fragments, owned};
}

// The id must have a row in the loaded hero table, because the lookup is dereferenced unchecked.
const EntityData_HeroCfg& Row(std::int32_t id) {
  return *EntityData_HeroCfgMgr::Instance().GetDataByID(id);
}

class HeroDetailTest : public HomeScreenTest {
 protected:
  // Runs one frame after opening, so callers see the panel after its first update. A refused open
  // comes back as null, which is why the tests assert on the result before using it.
  static UIMainHeroInfo* Open(std::vector<SoldierData> heroes, std::int32_t at = 0) {
    UIMainHeroInfo* p = UIMainHeroInfo::Open(std::move(heroes), at);
    Step();
    return p;
  }
  // Walks the children in layout order, so the result can be compared by index with a list of
  // skill ids. Hidden children are left out. The pointers belong to the panel, so collect them
  // again after it is reopened.
  static std::vector<ItemSkill*> ShownSkills(const UIMainHeroInfo& p) {
    std::vector<ItemSkill*> out;
    for (int i = 0; i < p.ContentSkill->childCount(); ++i) {
      engine::GameObject* go = p.ContentSkill->GetChild(i)->gameObject();
      if (go->activeSelf()) out.push_back(go->GetComponent<ItemSkill>());
    }
    return out;
  }
  // The skill ids with a row shown in the list, in list order.
  static std::vector<std::int32_t> Visible(const std::vector<std::int32_t>& ids) {
    // An id is dropped when it has no skill row or when its row's UI field is not set, so the
    // result can be shorter than the input. The kept ids have a row, which lets callers use the
    // lookup without a null check.
    std::vector<std::int32_t> out;
    for (std::int32_t id : ids)
      if (const auto* s = EntityData_SkillCfgMgr::Instance().GetDataById(id); s && s->UI)
        out.push_back(id);
    return out;
  }
  static void SetHonour(std::int64_t n) {
    auto& items = Mgr().ItemListData();
    // The new amount is reached by adding the difference: with 30 held and n = 10 this adds -20.
    items.AddItemNum(ConstValue::ITEM_HONOR, n - items.GetHonorNum());
  }
};

TEST_F(HeroDetailTest, OpenRefusesAnIndexOutsideTheList) {
  // Index 1 is one past the end of a one-card list. The empty list further down refuses even index
  // 0.
  EXPECT_EQ(UIMainHeroInfo::Open({Hero(kHero)}, 1), nullptr);
  EXPECT_EQ(UIMainHeroInfo::Open({Hero(kHero)}, -1), nullptr);
  EXPECT_EQ(UIMainHeroInfo::Open({}, 0), nullptr);
}

TEST_F(HeroDetailTest, StarNumberAndSkillsFollowTheStarLevel) {
  const EntityData_HeroCfg& cfg = Row(kHero);
  // Star rows are keyed by the star they lead to, so 1 is the step up from star 0.
  const auto* star1 = GameDataMgr::GetHeroStarUpData(cfg.Star_Up, 1);
  ASSERT_NE(star1, nullptr);
  struct Case {
    std::int32_t star;
    const char* text;
    std::vector<std::int32_t> skills;
  };
  // At star 0 the skills come from the hero's own row, active ones before passive ones as the
  // panel lists them; from star 1 the star row's list takes their place. A zero id is an empty
  // slot.
  std::vector<std::int32_t> base;
  for (std::int32_t id : cfg.ActiveSkills)
    if (id != 0) base.push_back(id);
  for (std::int32_t id : cfg.PassiveSkills)
    if (id != 0) base.push_back(id);
  for (const Case& c : {Case{0, "1", base}, Case{1, "2", star1->Skill}}) {
    SCOPED_TRACE(c.star);
    UIMainHeroInfo* p = Open({Hero(kHero, 1, c.star)});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TextStarLevel->text(), c.text);
    const std::vector<std::int32_t> want = Visible(c.skills);
    const std::vector<ItemSkill*> shown = ShownSkills(*p);
    // A fatal check, because the loop below indexes shown by the size of want.
    ASSERT_EQ(shown.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      const auto* s = EntityData_SkillCfgMgr::Instance().GetDataById(want[i]);
      EXPECT_EQ(shown[i]->TextSkillLevel->text(), "LV " + std::to_string(s->LevelUI));
      // Reaching the unlock star is enough: with UnlockStar 3, star 2 is locked and star 3 is not.
      EXPECT_EQ(shown[i]->isLocked, c.star < s->UnlockStar);
      EXPECT_EQ(Active(shown[i]->PanelLock), c.star < s->UnlockStar);
    }
    p->CloseSelf();
    Step();
  }
}

TEST_F(HeroDetailTest, StarBlockByFragmentsAndAtTheTopStar) {
  const EntityData_HeroCfg& cfg = Row(kHero);
  const auto* next = GameDataMgr::GetHeroStarUpData(cfg.Star_Up, 1);
  ASSERT_NE(next, nullptr);
  // Counts up until a star has no row, so the test follows the table: with rows for stars 1 to 5
  // it ends at 5.
  std::int32_t top = 0;
  while (GameDataMgr::GetHeroStarUpData(cfg.Star_Up, top + 1)) ++top;

  // Three states of the same hero in one list, one fragment short, exactly enough and at the top
  // star, so paging alone moves from one to the next.
  UIMainHeroInfo* p = Open(
      {Hero(kHero, 1, 0, next->Cost - 1), Hero(kHero, 1, 0, next->Cost), Hero(kHero, 1, top, 5)});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->TextProgress->text(),
            std::to_string(next->Cost - 1) + "/" + std::to_string(next->Cost));
  EXPECT_TRUE(Active(p->BtnAdd));
  EXPECT_FALSE(Active(p->BtnStarUp));

  Tap(p->BtnNext.Get());  // exactly the cost
  EXPECT_FALSE(Active(p->BtnAdd));
  EXPECT_TRUE(Active(p->BtnStarUp));
  EXPECT_FLOAT_EQ(p->SliderFregment->value(), 1.f);

  Tap(p->BtnNext.Get());  // the top star
  // The text is one above the star level, as at the lower stars.
  EXPECT_EQ(p->TextStarLevel->text(), std::to_string(top + 1));
  EXPECT_EQ(p->TextProgress->text(), Tr("UIMainHeroInfo/Max"));
  EXPECT_FLOAT_EQ(p->SliderFregment->value(), 1.f);
  EXPECT_FALSE(Active(p->BtnAdd));
  EXPECT_FALSE(Active(p->BtnStarUp));
}

TEST_F(HeroDetailTest, HonourEqualToThePriceLevelsUpAndOneLessDoesNot) {
  const EntityData_HeroCfg& cfg = Row(kHero);
  // The price of a level is in the row of the level being reached, so leaving level 1 reads row 2.
  const auto* price = GameDataMgr::GetHeroLevelUpData(cfg.Level_Up, 2);
  ASSERT_NE(price, nullptr);
  const auto cost = static_cast<std::int64_t>(price->Cost);
  // A free level would make cost - 1 negative and the refusal below meaningless.
  ASSERT_GT(cost, 0);

  SetHonour(cost - 1);
  UIMainHeroInfo* p = Open({Hero(kHero)});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->TextExp->text(), std::to_string(cost));
  EXPECT_FALSE(p->BtnLevelUp->interactable());
  EXPECT_TRUE(Active(p->ImgUnableLevelUp));
  // Calls the handler directly, past the disabled button, so the handler's own price check is what
  // refuses.
  p->OnLevelUp();  // refused below the price
  EXPECT_EQ(p->_bossData.level, 1);
  EXPECT_EQ(Mgr().ItemListData().GetHonorNum(), cost - 1);
  p->CloseSelf();
  Step();

  // The first panel is closed before the honour changes, so the button's state comes from a new
  // opening.
  SetHonour(cost);
  p = Open({Hero(kHero)});
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->BtnLevelUp->interactable());
  EXPECT_TRUE(Active(p->ImgEnableLevelUp));
  Tap(p->BtnLevelUp.Get());
  EXPECT_EQ(p->_bossData.level, 2);
  // The list entry must change along with the shown card; otherwise paging away and back would
  // bring up the old level.
  EXPECT_EQ(p->data()->dataList[0].level, 2);
  EXPECT_EQ(Mgr().ItemListData().GetHonorNum(), 0);
  EXPECT_EQ(p->TextLevel->text(), "2");
  // The level row holds the full values at that level.
  Hold(2.f);
  // The shown value is cut, not rounded: an Hp of 350.9 would read "350". The two seconds before
  // it let the number settle after the upgrade.
  EXPECT_EQ(p->TextBlood->text(), std::to_string(static_cast<std::int64_t>(std::trunc(price->Hp))));
}

TEST_F(HeroDetailTest, AFractionalPriceShowsItsDecimalsAndSpendsItsWholePart) {
  LoadShippedConfigWithCell("HeroLevelUp", "1002", "Cost", "1500.7");  // hero 10001's level 2
  struct Case {
    std::int64_t honour;
    bool affordable;
    std::int64_t left;
  };
  // 1500 is below 1500.7, so nothing is bought and 1500 stays. 1501 covers the price, but only the
  // whole part, 1500, is taken, which leaves 1.
  for (const Case& c : {Case{1500, false, 1500}, Case{1501, true, 1}}) {
    SCOPED_TRACE(c.honour);
    SetHonour(c.honour);
    UIMainHeroInfo* p = Open({Hero(kHero)});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TextExp->text(), "1500.7");
    EXPECT_EQ(p->BtnLevelUp->interactable(), c.affordable);
    // Tapped in both cases; with 1500 honour the button is not interactable and the tap must
    // change nothing.
    Tap(p->BtnLevelUp.Get());
    EXPECT_EQ(p->_bossData.level, c.affordable ? 2 : 1);
    EXPECT_EQ(Mgr().ItemListData().GetHonorNum(), c.left);
    p->CloseSelf();
    Step();
  }
}

TEST_F(HeroDetailTest, PagingWrapsAtBothEndsOnOneRenderTarget) {
  const std::vector<std::int32_t> ids = {10001, 10002, 10301};
  std::vector<SoldierData> list;
  for (std::int32_t id : ids) list.push_back(Hero(id));
  UIMainHeroInfo* p = Open(list);
  ASSERT_NE(p, nullptr);
  // Kept from before the paging, so the checks below can tell the same target from a new one that
  // merely looks alike.
  const engine::RenderTexturePtr picture = p->picture();
  ASSERT_TRUE(picture);
  auto name = [](std::int32_t id) { return Tr(Row(id).NameID.c_str()); };

  // With three heroes, back from index 0 wraps to 2, and next from 2 wraps to 0.
  Tap(p->BtnBack.Get());  // from the first to the last
  EXPECT_EQ(p->_curIndex, 2);
  EXPECT_EQ(p->TextName->text(), name(10301));
  Tap(p->BtnNext.Get());  // from the last to the first
  EXPECT_EQ(p->_curIndex, 0);
  EXPECT_EQ(p->TextName->text(), name(10001));
  Tap(p->BtnNext.Get());
  EXPECT_EQ(p->TextName->text(), name(10002));
  EXPECT_EQ(p->picture(), picture);
  EXPECT_EQ(p->ImgHero->renderTexture(), picture);
  // Four fills of the panel must still use one temporary target; one taken per page and not given
  // back would raise this count.
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), 1);
  p->CloseSelf();
  Step();
  // The local picture pointer is still alive here, so the count falls because the panel gives the
  // target back, not because the last reference goes.
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), 0);
}

TEST_F(HeroDetailTest, OpeningAgainWithAnotherListShowsThatListsHero) {
  UIMainHeroInfo* p = Open({Hero(10001)});
  ASSERT_NE(p, nullptr);
  // The panel is still open, so the second call returns the same object, now with the new list and
  // index in place of the old.
  EXPECT_EQ(Open({Hero(10002), Hero(10301)}, 1), p);
  EXPECT_EQ(p->_curIndex, 1);
  EXPECT_EQ(p->_bossData.soldierId, 10301);
  EXPECT_EQ(p->TextName->text(), Tr(Row(10301).NameID.c_str()));
}

TEST_F(HeroDetailTest, AHeroNotOwnedShowsItsSourcesAndStillItsAttributesAndSkills) {
  UIMainHeroInfo* p = Open({Hero(kHero, 1, 0, 0, false)});
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Active(p->BtnSource));
  EXPECT_FALSE(Active(p->BtnLevelUp));
  EXPECT_FALSE(Active(p->PanelStarLevelUp));
  EXPECT_EQ(p->TextBlood->text(),
            std::to_string(static_cast<std::int64_t>(std::trunc(Row(kHero).Hp))));
  EXPECT_FALSE(ShownSkills(*p).empty());
  // Both buttons are hidden for this hero, so the handlers are called directly; they must refuse
  // by themselves.
  p->OnLevelUp();
  p->OnStarUp();
  // Compares the whole card, so a change to its level, star, fragments or ownership would show up.
  EXPECT_EQ(p->_bossData, Hero(kHero, 1, 0, 0, false));
}

TEST_F(HeroDetailTest, SpriteListsShorterThanTheIndexLeaveTheImagesAlone) {
  UIMainHeroInfo* p = Open({Hero(kHero), Hero(10002)});
  ASSERT_NE(p, nullptr);
  // Shortened after opening, so the next page's fill is the one that meets an empty quality list
  // and a type list with a single entry.
  p->QualitiSprites.clear();
  p->HeroTypeSprites = {"only_one"};  // hero 10002 is of type 2
  Tap(p->BtnNext.Get());
  EXPECT_EQ(p->_curIndex, 1);
  // The quality text must still be set, which shows that the fill goes on after an image without a
  // sprite.
  EXPECT_EQ(p->TextQuality->text(),
            Tr(std::string(ConstValue::QualityKey(Row(10002).Quality)).c_str()));
}

TEST_F(HeroDetailTest, SkillDetailListsTheGroupWithTheShownLevelBold) {
  UIMainHeroInfo* p = Open({Hero(kHero)});
  ASSERT_NE(p, nullptr);
  const std::vector<ItemSkill*> shown = ShownSkills(*p);
  ASSERT_FALSE(shown.empty());
  Tap(shown[0]->Btn.Get());  // skill 40111: CoolDown 7, 7, 6 and Harm 150%, 180%, 210%
  EXPECT_TRUE(Active(p->SkillTips));
  ASSERT_GE(p->skillUpAttributes.size(), 2u);
  // One row joins the values of the skill's whole group with slashes. The hero has the group's
  // first skill, so the first value is bold and dark and the later levels are grey.
  EXPECT_EQ(p->skillUpAttributes[0]->TextDes->text(),
            "<color=#323232><b>7</b></color> / <color=#999999>7</color> / "
            "<color=#999999>6</color>");
  EXPECT_EQ(p->skillUpAttributes[0]->TextAttribute->text(), Tr("EntityData_SkillTips/CoolDown"));
  EXPECT_EQ(p->skillUpAttributes[1]->TextDes->text(),
            "<color=#323232><b>150%</b></color> / <color=#999999>180%</color> / "
            "<color=#999999>210%</color>");
  EXPECT_TRUE(Active(p->skillUpAttributes[1].Get()));

  // A one-word skill hides the second line again.
  ASSERT_GE(shown.size(), 2u);
  Tap(p->SkillTips.Get());
  Tap(shown[1]->Btn.Get());  // skill 40131: Harm only
  EXPECT_TRUE(Active(p->skillUpAttributes[0].Get()));
  // This row was filled by the skill before, so it has to be hidden explicitly when the new skill
  // has fewer words.
  EXPECT_FALSE(Active(p->skillUpAttributes[1].Get()));
}

// A skipped word keeps its place: the third word fills the third row and the second row stays
// hidden.
TEST_F(HeroDetailTest, SkillDetailLeavesTheRowOfAZeroWordHidden) {
  LoadShippedConfigWithCell("SkillTips", "40111", "WordShow", "CoolDown;0;Harm");
  UIMainHeroInfo* p = Open({Hero(kHero)});
  ASSERT_NE(p, nullptr);
  const std::vector<ItemSkill*> shown = ShownSkills(*p);
  ASSERT_FALSE(shown.empty());
  Tap(shown[0]->Btn.Get());  // skill 40111
  // Three words give three rows, the zero included; dropping it would move Harm up to index 1.
  ASSERT_EQ(p->skillUpAttributes.size(), 3u);
  EXPECT_TRUE(Active(p->skillUpAttributes[0].Get()));
  EXPECT_FALSE(Active(p->skillUpAttributes[1].Get()));
  EXPECT_TRUE(Active(p->skillUpAttributes[2].Get()));
  EXPECT_EQ(p->skillUpAttributes[0]->TextAttribute->text(), Tr("EntityData_SkillTips/CoolDown"));
  EXPECT_EQ(p->skillUpAttributes[2]->TextAttribute->text(), Tr("EntityData_SkillTips/Harm"));
  EXPECT_EQ(p->skillUpAttributes[2]->TextDes->text(),
            "<color=#323232><b>150%</b></color> / <color=#999999>180%</color> / "
            "<color=#999999>210%</color>");
}

// Star 2 to 3 unlocks skills 40112 and 40122 (unlock star 3): each icon shows its lock and the
// unlock animation for 1 s, then neither.
TEST_F(HeroDetailTest, StarUpToASkillsUnlockStarPlaysItsUnlockThenDropsTheLock) {
  const auto* star3 = GameDataMgr::GetHeroStarUpData(Row(kHero).Star_Up, 3);
  ASSERT_NE(star3, nullptr);
  // Star 2 with exactly the cost of star 3, so a single tap crosses the unlock star.
  UIMainHeroInfo* p = Open({Hero(kHero, 1, 2, star3->Cost)});
  ASSERT_NE(p, nullptr);
  Tap(p->BtnStarUp.Get());
  ASSERT_EQ(p->_bossData.starLevel, 3);
  const std::vector<ItemSkill*> shown = ShownSkills(*p);
  ASSERT_EQ(shown.size(), 2u);
  for (ItemSkill* cell : shown) {
    EXPECT_TRUE(Active(cell->PanelLock));
    EXPECT_TRUE(Active(cell->SkeletonAnimUnlock));
    EXPECT_TRUE(Active(cell->EffectStarLevelUpSkill));
    // The flag is already clear while the lock picture is still on screen; the picture stays for
    // the animation.
    EXPECT_FALSE(cell->isLocking);
  }
  Hold(1.f);
  // Uses the cells collected before the wait, so the end of the unlock must not rebuild the row.
  for (ItemSkill* cell : shown) {
    EXPECT_FALSE(Active(cell->PanelLock));
    EXPECT_FALSE(Active(cell->SkeletonAnimUnlock));
    EXPECT_FALSE(Active(cell->EffectStarLevelUpSkill));
  }
}

// The level-up step of the tutorial, past stage 20 until it is done: the finger slides from
// the level button's lower right onto it.
TEST_F(HeroDetailTest, TutorialPointsAtTheLevelButtonFromStageTwentyOne) {
  // Registers a fake under the guide panel's name, so the step the hero panel asks for is recorded
  // in started and its arguments can be read.
  engine::UIManager::Register<FakeGuide>(GuideSteps::kGuidePanel, engine::UILayer::PopUp,
                                         [](engine::GameObject& root, FakeGuide& g) {
                                           g.point = layout::Node("Point", root.transform());
                                         });
  struct Case {
    std::int32_t stage;
    bool done;
    bool shown;
  };
  // The first two cases each break one condition, stage 20 being too low and the step already done
  // at 21; the third meets both.
  for (const Case& c : {Case{20, false, false}, Case{21, true, false}, Case{21, false, true}}) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.done ? " done" : ""));
    // Closes the hero panel and the guide of the case before, so a step found below was asked for
    // in this round.
    engine::UIManager::CloseAll();
    Step();
    Mgr().PlayerData().SetStage(c.stage);
    // The key carries the step's number, the same 11 that is expected as guideIndex below.
    engine::PlayerPrefs::SetInt("guide_11", c.done ? 1 : 0);
    UIMainHeroInfo* p = Open({Hero(kHero)});
    ASSERT_NE(p, nullptr);
    auto* guide = engine::UIManager::Get<FakeGuide>();
    // The guide may not exist when no step was asked for, so a null pointer counts as not shown.
    ASSERT_EQ(guide && !guide->started.empty(), c.shown);
    if (!c.shown) continue;
    const GuideInitArgs& step = guide->started.back();
    EXPECT_EQ(step.guideIndex, 11);
    EXPECT_EQ(step.fingerBtn, p->BtnLevelUp.Get());
    const engine::Vector3 at = p->BtnLevelUp->transform()->position();
    // With the button at (400, 300) the finger starts at (570, 230) and ends at (400, 300).
    EXPECT_FLOAT_EQ(step.initPos.x, at.x + 170.f);
    EXPECT_FLOAT_EQ(step.initPos.y, at.y - 70.f);
    EXPECT_FLOAT_EQ(step.endPos.x, at.x);
    EXPECT_FLOAT_EQ(step.endPos.y, at.y);
    EXPECT_FLOAT_EQ(step.initAngle, 0.f);
    EXPECT_FLOAT_EQ(step.time, 0.2f);
    EXPECT_TRUE(step.interactable);
    // The step must carry no callbacks of its own; one that is set makes this fail.
    EXPECT_FALSE(step.btnClickEvent || step.closeCallback || step.cancelEvent);
    EXPECT_EQ(step.btnTrans, nullptr);
    EXPECT_EQ(step.fingerToggle, nullptr);
    EXPECT_TRUE(step.tips.empty());
  }
}

// The model stage as the game's scene has it, with the view pools.
class HeroDetailModelTest : public HeroDetailTest {
 protected:
  void SetUp() override {
    HeroDetailTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the stage would be built on a broken setup.
    if (HasFatalFailure()) return;
    GameScene::RegisterClasses();
    engine::GameObject* main = engine::GameObject::Create("GameMain");
    // The parent and child names matter as much as the objects: the panel finds its stage in the
    // scene, and the test below expects the model as a child of this node.
    stage_ = engine::GameObject::Create("HeroModel", main->transform());
    engine::GameObject::Create("Camera", stage_->transform())->AddComponent<engine::Camera>();
    pools_ = engine::GameObject::Create("Pools")->AddComponent<Manager::PoolManager>();
    Step();
  }
  // Counts the models of a hero's pool that are currently handed out. A missing pool counts as
  // zero, because a hero whose model was not asked for may have none.
  std::size_t Out(std::int32_t hero) const {
    const ViewPrefabPool* pool = pools_->PoolOf(Row(hero).UIModel);
    return pool ? pool->OutCount() : 0;
  }
  engine::GameObject* stage_ = nullptr;
  Manager::PoolManager* pools_ = nullptr;
};

// Paging faster than the models load: only the hero shown keeps a model, the others go back to
// their pools, and closing gives the last one back too.
TEST_F(HeroDetailModelTest, FastPagingKeepsOnlyTheShownHerosModel) {
  // Calls the panel's own Open instead of the fixture's, which would run a frame. Both OnNext
  // calls therefore come before any frame has passed, while the first model may still be loading.
  UIMainHeroInfo* p = UIMainHeroInfo::Open({Hero(10001), Hero(10002), Hero(10301)}, 0);
  ASSERT_NE(p, nullptr);
  p->OnNext();
  p->OnNext();
  Hold(1.f);
  ASSERT_TRUE(p->curHeroModel);
  // The index went 0, 1, 2, so the third hero's model is the one that must remain.
  EXPECT_EQ(p->curHeroModelName, Row(10301).UIModel);
  EXPECT_EQ(p->curHeroModel->transform()->parent(), stage_->transform());
  EXPECT_EQ(Out(10001), 0u);
  EXPECT_EQ(Out(10002), 0u);
  EXPECT_EQ(Out(10301), 1u);
  p->CloseSelf();
  // Gives the closing time to hand the model back before the pool is counted.
  Hold(0.1f);
  EXPECT_EQ(Out(10301), 0u);
}

// A hero seated on a truck is upgraded and the game quits before any board save: the new level
// or star stands after the restart, with the spend.
TEST_F(HeroDetailTest, ASeatedHerosUpgradeSurvivesARestart) {
  const EntityData_HeroCfg& cfg = Row(kHero);
  const auto* level2 = GameDataMgr::GetHeroLevelUpData(cfg.Level_Up, 2);
  const auto* star1 = GameDataMgr::GetHeroStarUpData(cfg.Star_Up, 1);
  ASSERT_NE(level2, nullptr);
  ASSERT_NE(star1, nullptr);
  const auto cost = static_cast<std::int64_t>(level2->Cost);
  for (const bool star : {false, true}) {
    SCOPED_TRACE(star ? "star-up" : "level-up");
    // Two fragments more than the first star costs, so a star-up leaves exactly 2 and a level-up
    // leaves them all.
    const SoldierData seated = Hero(kHero, 1, 0, star1->Cost + 2);
    Mgr().PlatformData().platformList.at(0).Hero = seated;  // in the formation, not yet saved
    SetHonour(cost + 10);
    UIMainHeroInfo* p = Open({seated});
    ASSERT_NE(p, nullptr);
    // The counter runs on across the test, so the difference around the tap is what counts.
    const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
    if (star)
      Tap(p->BtnStarUp.Get());
    else
      Tap(p->BtnLevelUp.Get());
    // A single write must hold both the payment and the upgraded card. With two, a quit between
    // them could keep one without the other.
    EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount() - writes, 1u);  // spend and formation

    Restart();
    const SoldierData after = Mgr().GetHeroData(kHero);
    // The two upgrades pay in different currencies. The level-up takes the honour price and leaves
    // 10 of cost + 10; the star-up leaves honour alone and takes star1->Cost fragments.
    EXPECT_EQ(after.level, star ? 1 : 2);
    EXPECT_EQ(after.starLevel, star ? 1 : 0);
    EXPECT_EQ(after.fragmentCount, star ? 2 : star1->Cost + 2);
    EXPECT_EQ(Mgr().ItemListData().GetHonorNum(), star ? cost + 10 : 10);
    // The first truck's hero in the saved record must equal the loaded card, so the board and the
    // hero data agree after the restart.
    EXPECT_EQ(RecordOnDisk().Member_Car_Hero.at(0), after);
    // The star round must not start from the levelled hero, and it opens the panel again, so the
    // screens are registered once more.
    Fresh();
    RegisterHomeScreens();
  }
}

}  // namespace
}  // namespace game::test

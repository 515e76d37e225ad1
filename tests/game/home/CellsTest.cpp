// The card cells: what a filled cell shows, the hero cell's fragment bar and markers, and the
// tavern cells' reveals stepped frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Prefabs.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/ItemHero.h"
#include "ui/home/ItemHeroTavern.h"
#include "ui/home/ItemSoldier.h"
#include "ui/home/ItemSoldierTavern.h"

namespace game::test {
namespace {

// These tests build real cells on the fixture's canvas, fill them with a card through Init or
// OnInit, and read the result back from the cells' public widgets. For anything animated, the
// start time is taken right after the call that begins it, and StepTo then runs frames up to an
// offset from that start. The tavern cells are filled first and then revealed by PlayAction,
// PlayOtherAction or SkipAction, with checks between the steps of the animation.
constexpr std::int32_t kHero = 10401;   // legendary; star costs 1, 2, 4, 8, 15; top star 5
constexpr std::int32_t kCommon = 1001;  // "Brawler"
constexpr std::int32_t kEpic = 1007;
constexpr std::int32_t kLegendary = 1011;  // "Shadow"

// The type stays SoldierType::Soldier even for a hero; the cell class or OnInit's second argument
// makes the card a hero. The level is fixed at 1, so a hero's number can come only from its star.
SoldierData Hero(std::int32_t id, std::int32_t star, std::int32_t fragments = 0) {
  return {id, SoldierType::Soldier, 1, star, fragments, true};
}
SoldierData Soldier(std::int32_t id, std::int32_t level) {
  return {id, SoldierType::Soldier, level, 0, 0, true};
}

// Returns -1 when the star block is hidden, which keeps that case apart from a shown block with no
// star lit. Hero star 0 gives 0, hero star 4 gives -1.
int StarsShown(const ItemSoldierBase& cell) {
  if (!cell.pnl_star->activeSelf()) return -1;
  int n = 0;
  // activeSelf is a child's own flag and stays set under a hidden parent, so without the early
  // return above a hidden block would still count its stars.
  for (int i = 0; i < cell.pnl_star->transform()->childCount(); ++i)
    n += cell.pnl_star->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

// Adds nothing to the screen fixture; it gives these tests a suite name and the tavern fixture a
// base.
class CellsTest : public HomeScreenTest {};

TEST_F(CellsTest, ACellShowsStarsUpToThreeAndTheNumberAbove) {
  struct Case {
    bool soldier;
    SoldierData card;
    int stars;  // -1: the number block instead
    const char* number;
  };
  // A hero lights as many stars as its star level but its number is one higher: star 3 gives three
  // stars and "4". A soldier uses its level for both: level 3 gives three stars and "3".
  const Case cases[] = {
      {false, Hero(kHero, 0), 0, "1"},     {false, Hero(kHero, 3), 3, "4"},
      {false, Hero(kHero, 4), -1, "5"},    {true, Soldier(kCommon, 1), 1, "1"},
      {true, Soldier(kCommon, 3), 3, "3"}, {true, Soldier(kCommon, 4), -1, "4"},
  };
  // One cell serves all the cases, so the switch from hero star 4 to soldier level 1 also checks
  // that the stars come back after the number block.
  ItemSoldier* cell = ItemSoldier::Build("cell", Canvas());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.card.soldierId) + " at " +
                 std::to_string(c.soldier ? c.card.level : c.card.starLevel));
    cell->OnInit(c.card, c.soldier);
    EXPECT_EQ(StarsShown(*cell), c.stars);
    EXPECT_EQ(cell->pnl_level->activeSelf(), c.stars < 0);
    // The text is checked even where its block is hidden, so the cell has to set it in both forms.
    EXPECT_EQ(cell->txt_starLevel->text(), c.number);
  }
}

TEST_F(CellsTest, ACellShowsNameQualityAndHeadOfItsTable) {
  ItemSoldier* cell = ItemSoldier::Build("cell", Canvas());
  // The false here is not OnInit's soldier flag: the card is still looked up as a soldier and
  // shows "Shadow".
  cell->Init(Soldier(kLegendary, 2), false);
  EXPECT_EQ(cell->txt_name->text(), "Shadow");
  EXPECT_EQ(cell->txt_type->text(), Tr("Quality/Legendary"));
  EXPECT_EQ(cell->quality, 4);
  EXPECT_EQ(cell->img_head->sprite().name, "long_soldier_head1011");
  // A hero id outside the hero table shows the fallback hero.
  cell->OnInit(Hero(99999, 0), false);
  EXPECT_EQ(cell->txt_name->text(), Tr("hero/name/10401"));
  EXPECT_EQ(cell->img_head->sprite().name, "long_hero_head10401");
  // Filling it again replaces everything: a common soldier.
  cell->OnInit(Soldier(kCommon, 1), true);
  EXPECT_EQ(cell->txt_name->text(), "Brawler");
  EXPECT_EQ(cell->txt_type->text(), Tr("Quality/Common"));
  EXPECT_EQ(cell->quality, 1);
}

TEST_F(CellsTest, TheHeroCellShowsItsFragmentsTowardTheNextStar) {
  ItemHero* cell = ItemHero::Build("hero", Canvas());
  // A missing widget counts as not shown, and only the object's own flag is read, not its
  // parents'.
  auto shown = [](const auto& h) { return h && h->gameObject()->activeSelf(); };

  // Enough fragments for star 3 (cost 4): the full bar and the bobbing mark.
  cell->Init(Hero(kHero, 2, 4), true);
  EXPECT_FALSE(shown(cell->ProgressLevelUp));
  EXPECT_TRUE(shown(cell->ProgressEnableLevelUp));
  EXPECT_FLOAT_EQ(cell->ProgressEnableLevelUp->value(), 1.f);
  EXPECT_EQ(cell->Text_Progress->text(), "4/4");
  EXPECT_TRUE(shown(cell->ImageLevelUp));
  EXPECT_EQ(cell->Txt_Level->text(), "1");
  const float start = engine::Time::time();
  // One bob length after the fill the mark is at its high end; the 0.5 tolerance covers a frame
  // that doesn't land exactly on that time.
  StepTo(start, ItemHero::kBobSeconds);
  EXPECT_NEAR(cell->ImageLevelUp->transform()->localPosition().y, ItemHero::kBobHigh, 0.5f);

  // Filled again with fewer: the bar shows the share and the mark goes.
  cell->Init(Hero(kHero, 3, 2), true);
  EXPECT_TRUE(shown(cell->ProgressLevelUp));
  EXPECT_FALSE(shown(cell->ProgressEnableLevelUp));
  // Star 4 costs 8, so 2 fragments fill 2/8 = 0.25 of the bar.
  EXPECT_FLOAT_EQ(cell->ProgressLevelUp->value(), 0.25f);
  EXPECT_EQ(cell->Text_Progress->text(), "2/8");
  EXPECT_FALSE(shown(cell->ImageLevelUp));
  EXPECT_FALSE(cell->se);

  // At the top star: the full bar and "MAX", no mark.
  cell->Init(Hero(kHero, 5, 40), true);
  // Star 5 has no next cost to divide by, so the 40 fragments appear neither in the text nor as a
  // share.
  EXPECT_TRUE(shown(cell->ProgressEnableLevelUp));
  EXPECT_FALSE(shown(cell->ProgressLevelUp));
  EXPECT_EQ(cell->Text_Progress->text(), Tr("UIMainHeroInfo/Max"));
  EXPECT_FALSE(shown(cell->ImageLevelUp));
}

TEST_F(CellsTest, TheMarksBobPausesWhileTheCellIsHiddenAndRestartsWhenShown) {
  ItemHero* cell = ItemHero::Build("hero", Canvas());
  // Star 1 costs 1, so a single fragment is enough to bring up the mark.
  cell->Init(Hero(kHero, 0, 1), true);
  engine::Transform* mark = cell->ImageLevelUp->transform();
  const float start = engine::Time::time();
  StepTo(start, 0.3f);
  const float halfway = mark->localPosition().y;
  // Makes sure the mark has really left its low end; otherwise the comparisons below would prove
  // nothing.
  EXPECT_GT(halfway, ItemHero::kBobLow + 1.f);
  cell->gameObject()->SetActive(false);
  Step(5);
  EXPECT_FLOAT_EQ(mark->localPosition().y, halfway);
  cell->gameObject()->SetActive(true);
  Step();
  // The bob starts over from the low end, so one frame later the mark is below the place where it
  // stopped.
  EXPECT_LT(mark->localPosition().y, halfway);
}

TEST_F(CellsTest, TheTruckMarkerWinsOverTheNewMarker) {
  ItemHero* cell = ItemHero::Build("hero", Canvas());
  cell->SetNewFlag(true);
  // Turning one marker on turns the other off, in either direction, so of two such calls the later
  // one holds.
  cell->SetCurentFlag(true);
  EXPECT_TRUE(cell->FlagCurrent->activeSelf());
  EXPECT_FALSE(cell->FlagNew->activeSelf());
  cell->SetNewFlag(true);
  EXPECT_TRUE(cell->FlagNew->activeSelf());
  EXPECT_FALSE(cell->FlagCurrent->activeSelf());
  // Hiding one leaves the other as it is.
  cell->SetCurentFlag(false);
  EXPECT_TRUE(cell->FlagNew->activeSelf());
  cell->SetNewFlag(false);
  cell->SetCurentFlag(true);
  cell->SetNewFlag(false);
  EXPECT_TRUE(cell->FlagCurrent->activeSelf());
}

// The reveals of the tavern cells by quality: frame, star effect and boom.
class TavernCellTest : public CellsTest {
 protected:
  // The turn-over narrows the card along x, so this scale tells how far it has turned.
  static float Width(const ItemSoldierTavern* cell) { return cell->all->localScale().x; }
  // The true makes the search include inactive objects, so the effect is found before its frame is
  // shown. The frame must hold a ParticleSystem, since the result is used unchecked.
  static engine::Transform* FrameEffect(engine::GameObject* frame) {
    return frame->GetComponentInChildren<engine::ParticleSystem>(true)->transform();
  }
};

TEST_F(TavernCellTest, TheTurnOverShowsTheFaceAtItsMiddleWithTheQualitysEffects) {
  struct Case {
    std::int32_t id;
    int frame;  // the frame list's index, -1 for none
    bool star, boom;
  };
  for (const Case& c : {Case{kCommon, -1, false, false}, Case{kEpic, 1, true, false},
                        Case{kLegendary, 2, true, true}}) {
    SCOPED_TRACE(c.id);
    ItemSoldierTavern* cell = ItemSoldierTavern::Build("card", Canvas());
    cell->Init(Soldier(c.id, 1), true);
    EXPECT_FALSE(Active(cell->Content));
    EXPECT_TRUE(Active(cell->Back));
    cell->PlayAction();
    EXPECT_EQ(Active(cell->boomEffect), c.boom);  // at once
    // Taken after PlayAction and before the first frame, so the offsets below count from the start
    // of the turn.
    const float start = engine::Time::time();
    Step();
    // With c.frame at -1 no index matches, so a common card must leave all three frames hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(cell->frameList[i]), i == c.frame);
    StepTo(start, 0.1f);
    EXPECT_LT(Width(cell), 1.f);
    // At 0.1 s the card is still narrowing and has not reached its edge, so the back must still be
    // the side shown.
    EXPECT_GT(Width(cell), ItemSoldierTavern::kTurnEdge);
    EXPECT_FALSE(Active(cell->Content));
    if (c.frame >= 0) {
      EXPECT_LT(FrameEffect(cell->frameList[c.frame].Get())->localScale().x, 1.f);
    }
    StepTo(start, ItemSoldierTavern::kTurnHalf);
    EXPECT_TRUE(Active(cell->Content));
    EXPECT_FALSE(Active(cell->Back));
    EXPECT_EQ(Active(cell->starEffect), c.star);
    // The extra 0.04 s lets a frame fall after the end of the second half, where the width must be
    // exactly 1.
    StepTo(start, 2 * ItemSoldierTavern::kTurnHalf + 0.04f);
    EXPECT_FLOAT_EQ(Width(cell), 1.f);
    if (c.frame >= 0) {
      EXPECT_FLOAT_EQ(FrameEffect(cell->frameList[c.frame].Get())->localScale().x, 1.f);
    }
    engine::Destroy(cell->gameObject());
    Step();
  }
}

TEST_F(TavernCellTest, ASkipInTheFirstHalfLeavesTheRevealedCardWithoutTheBoom) {
  ItemSoldierTavern* cell = ItemSoldierTavern::Build("card", Canvas());
  cell->Init(Soldier(kLegendary, 1), true);
  cell->PlayAction();
  const float start = engine::Time::time();
  StepTo(start, 0.1f);
  cell->SkipAction();
  // Run right after the skip and again at 1 s, when a step left over from the turn-over would have
  // changed something. The boom must be off although PlayAction had already shown it.
  auto revealed = [cell] {
    EXPECT_TRUE(Active(cell->Content));
    EXPECT_FALSE(Active(cell->Back));
    EXPECT_FALSE(Active(cell->boomEffect));
    EXPECT_TRUE(Active(cell->frameList[2]));
    EXPECT_TRUE(Active(cell->starEffect));
    EXPECT_FLOAT_EQ(Width(cell), 1.f);
    EXPECT_FLOAT_EQ(FrameEffect(cell->frameList[2].Get())->localScale().x, 1.f);
  };
  revealed();
  // Nothing of the turn-over runs on.
  StepTo(start, 1.f);
  revealed();
}

TEST_F(TavernCellTest, ASkipBeforeAnyRevealShowsTheCard) {
  ItemHeroTavern* cell = ItemHeroTavern::Build("hero", Canvas());
  cell->Init(Hero(kHero, 0), false);
  EXPECT_EQ(cell->txt_name->text(), Tr("hero/name/10401"));
  EXPECT_TRUE(Active(cell->Back));  // the hero cell keeps its back as laid out
  // No PlayAction came before, so the skip alone has to swap the sides and show the legendary
  // frame, index 2.
  cell->SkipAction();
  EXPECT_TRUE(Active(cell->Content));
  EXPECT_FALSE(Active(cell->Back));
  EXPECT_TRUE(Active(cell->frameList[2]));
}

TEST_F(TavernCellTest, ThePopGrowsPastFullSizeAndSettlesBeforeTheFrameShows) {
  ItemSoldierTavern* cell = ItemSoldierTavern::Build("card", Canvas());
  cell->Init(Soldier(kEpic, 1), false);
  // With false the soldier cell hides its back, unlike the hero cell in the test above.
  EXPECT_FALSE(Active(cell->Back));
  cell->PlayOtherAction();
  EXPECT_TRUE(Active(cell->Content));
  EXPECT_TRUE(Active(cell->bgEffect));
  // Read before any frame runs: PlayOtherAction itself sets the starting scale, on both axes.
  EXPECT_FLOAT_EQ(Width(cell), ItemSoldierTavern::kPopStart);
  EXPECT_FLOAT_EQ(cell->all->localScale().y, ItemSoldierTavern::kPopStart);
  // Frames of 10 ms land on each step's end.
  Hold(ItemSoldierTavern::kPopHighSeconds);
  EXPECT_NEAR(Width(cell), ItemSoldierTavern::kPopHigh, 0.01f);
  EXPECT_FALSE(Active(cell->frameList[1]));
  Hold(ItemSoldierTavern::kPopStepSeconds);
  EXPECT_NEAR(Width(cell), ItemSoldierTavern::kPopLow, 0.01f);
  // The extra 0.02 s carries the pop past its last step, after which the scale is exactly 1 and
  // the epic frame, index 1, appears.
  Hold(ItemSoldierTavern::kPopStepSeconds + 0.02f);
  EXPECT_FLOAT_EQ(Width(cell), 1.f);
  EXPECT_TRUE(Active(cell->frameList[1]));
}

}  // namespace
}  // namespace game::test

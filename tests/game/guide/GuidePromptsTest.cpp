// The drag and merge tutorials (their loops, their flags, who may open the merge tutorial) and
// the rating prompt (where a number of stars leads, and that every way out is final).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AppSettings.h"
#include "engine/android/AndroidJava.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/home/HomeScreenFixture.h"
#include "game/ui/ScreenFixture.h"
#include "ui/draw/UIDrawCard.h"
#include "ui/guide/GuideScreens.h"
#include "ui/guide/UIComposeGuide.h"
#include "ui/guide/UIGuideDragCapo.h"
#include "ui/guide/UIGuideScore.h"

namespace game::test {
namespace {

// Within one unit, since a check falls a little after a movement ends and positions are floats.
bool Near(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 1.f; }
// Opens a panel by its name on the popup layer. The result is null if the panel is of another
// type, so callers assert it before use.
template <class T>
T* Open() {
  return dynamic_cast<T*>(engine::UIManager::OpenByName(T::kName, engine::UILayer::PopUp));
}
// A panel the manager does not know by this name counts as closed.
template <class T>
bool IsOpen() {
  engine::UIPanel* p = engine::UIManager::GetByName(T::kName);
  return p && p->isOpen();
}
// A flag that was never stored reads as 0, the same as one not yet earned.
int Flag(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }

// The arrange screen, as the merge tutorial's callers look for it.
class StandInArrange : public engine::UIPanel {};

// Adds the guide panels to the home screen fixture and starts each test without stored flags or
// recorded device calls, both of which would otherwise carry over from the test before.
class GuidePromptsTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    RegisterGuideScreens();
    engine::PlayerPrefs::DeleteAll();
    engine::AndroidJava::ClearCalls();
  }
  // Game time since `start`, stepped in frames of 10 ms.
  void HoldTo(float& clock, float at) {
    // Takes an absolute time and waits for the difference, so checkpoints can be read straight off
    // the animation's timeline. `at` must not lie before `clock`.
    Hold(at - clock);
    clock = at;
  }
};

// ---- the drag tutorial ----

TEST_F(GuidePromptsTest, DragTutorialLoopsTheCardOntoTheTruck) {
  UIGuideDragCapo* p = Open<UIGuideDragCapo>();
  ASSERT_TRUE(p);
  Step();
  EXPECT_FALSE(Active(p->Child)) << "hidden until the bag has switched to its heroes";
  p->ShowPanel();
  const engine::Transform* finger = p->FingerSkeleton->transform();
  // Read before the loop moves the card, to compare with after the restart.
  const engine::Vector3 cardStart = p->People->transform()->localPosition();
  auto playing = [&] {
    // Track 0 may have no entry, which then reads as an empty name.
    auto e = p->FingerSkeleton->AnimationState().GetCurrent(0);
    return e ? e->animationName : std::string();
  };
  EXPECT_TRUE(Active(p->Child));
  EXPECT_EQ(playing(), "idle");

  float clock = 0.f;
  HoldTo(clock, 1.6f);  // 0.8 s delay, 0.7 s to the card, then the tap
  EXPECT_TRUE(Near(finger->localPosition(), UIGuideDragCapo::kCardPos));
  EXPECT_EQ(playing(), "dianji");
  EXPECT_TRUE(Active(p->EmptyCar));
  EXPECT_FALSE(Active(p->PeopleCar));
  // 1.5 + 0.5 + 1.2 = 3.2 s is when the drag ends; the check comes 0.2 s later, inside the
  // following pause.
  HoldTo(clock, 3.4f);  // the drag of 1.2 s after a pause of 0.5 s has ended
  EXPECT_TRUE(Near(p->People->transform()->localPosition(), UIGuideDragCapo::kCardTruckPos));
  EXPECT_TRUE(Near(finger->localPosition(), UIGuideDragCapo::kFingerTruckPos));
  EXPECT_FALSE(Active(p->EmptyCar));
  EXPECT_TRUE(Active(p->PeopleCar));
  EXPECT_FALSE(Active(p->People));
  EXPECT_FALSE(Active(p->FingerSkeleton));
  // The restart falls at 3.2 + 1.5 = 4.7 s. At 4.8 s the loop is still in its 0.8 s start delay,
  // so the card must be back at its starting place.
  HoldTo(clock, 4.8f);  // a pause of 1.5 s, then the loop starts over
  EXPECT_TRUE(Active(p->EmptyCar));
  EXPECT_FALSE(Active(p->PeopleCar));
  EXPECT_TRUE(Active(p->People));
  EXPECT_TRUE(Active(p->FingerSkeleton));
  EXPECT_TRUE(Near(p->People->transform()->localPosition(), cardStart));
}

TEST_F(GuidePromptsTest, EitherCloseButtonEndsATutorialForGood) {
  for (const char* button : {"Close", "CloseBtn"}) {
    SCOPED_TRACE(button);
    // Clearing the flags in each round makes sure that the 1 read below comes from this round's
    // tap.
    engine::PlayerPrefs::DeleteAll();
    UIGuideDragCapo* drag = Open<UIGuideDragCapo>();
    ASSERT_TRUE(drag);
    drag->ShowPanel();
    Step();
    Tap(std::string(button) == "Close" ? drag->Close.Get() : drag->CloseBtn.Get());
    EXPECT_FALSE(IsOpen<UIGuideDragCapo>());
    EXPECT_EQ(Flag(UIGuideDragCapo::kFlag), 1);

    UIComposeGuide* merge = Open<UIComposeGuide>();
    ASSERT_TRUE(merge);
    // The merge tutorial keeps its content hidden for somewhat over 0.4 s, so its buttons cannot
    // be tapped straight after opening.
    Hold(0.5f);
    Tap(std::string(button) == "Close" ? merge->Close.Get() : merge->CloseBtn.Get());
    EXPECT_FALSE(IsOpen<UIComposeGuide>());
    EXPECT_EQ(Flag(UIComposeGuide::kFlag), 1);
  }
}

// ---- the merge tutorial ----

TEST_F(GuidePromptsTest, MergeTutorialShowsTwoSoldiersBecomingOne) {
  UIComposeGuide* p = Open<UIComposeGuide>();
  ASSERT_TRUE(p);
  const engine::Transform* first = p->xiaobing1->transform();
  const engine::Transform* second = p->xiaobing2->transform();
  const engine::Vector3 firstStart = first->localPosition();
  float clock = 0.f;
  // The two checks bracket the moment the content appears: hidden at 0.4 s, shown at 0.5 s. `t0`
  // below takes the middle, 0.45 s, as that moment.
  HoldTo(clock, 0.4f);
  EXPECT_FALSE(Active(p->child));
  HoldTo(clock, 0.5f);
  EXPECT_TRUE(Active(p->child));
  // From here the loop starts 0.8 s later: its steps end at 0.75, 1.55, 1.85, 2.0, 2.35, 3.0.
  const float t0 = 0.45f + UIComposeGuide::kStartDelay;
  HoldTo(clock, t0 + 0.6f);
  EXPECT_TRUE(Near(p->Finger->transform()->localPosition(), {-160.f, -315.f, 0.f}));
  // From here most checks sit 0.02 to 0.05 s behind the end of a step, enough to absorb the
  // uncertainty in `t0` without running far into the next step.
  HoldTo(clock, t0 + 0.77f);
  EXPECT_NEAR(first->localPosition().y, -50.f, 1.f);
  HoldTo(clock, t0 + 1.57f);
  EXPECT_NEAR(first->localPosition().x, 235.f, 1.f);
  EXPECT_NEAR(p->Finger->transform()->localPosition().x, 290.f, 1.f);
  // Just after the shrinking step ends at 1.85; by 2.0 both soldiers are at full size again, so a
  // later check would miss the small scale.
  HoldTo(clock, t0 + 1.88f);
  EXPECT_LT(first->localScale().x, 0.5f) << "both shrink into the merge and grow back";
  EXPECT_LT(second->localScale().x, 0.5f);
  EXPECT_NEAR(p->Finger->color().a, 0.f, 0.01f);
  EXPECT_GT(p->LvUp->transform()->localScale().x, 0.f) << "the level badge pops";
  // The soldiers now stand 40 units to either side of x = 235, where the first was dragged.
  HoldTo(clock, t0 + 2.02f);
  EXPECT_NEAR(first->localPosition().x, 195.f, 1.f);
  EXPECT_NEAR(second->localPosition().x, 275.f, 1.f);
  EXPECT_NEAR(first->localScale().x, 1.f, 0.01f);
  EXPECT_TRUE(Active(p->Oval));
  HoldTo(clock, t0 + 2.37f);
  EXPECT_NEAR(first->localPosition().y, -165.f, 1.f);
  EXPECT_NEAR(p->Oval->transform()->localScale().x, 1.f, 0.01f);
  // 0.05 s into the second round: everything the first round changed, such as the finger's fade
  // and the soldier's place, must be undone.
  HoldTo(clock, t0 + 3.05f);  // the flash is gone and the loop has started over
  EXPECT_NEAR(p->Oval->transform()->localScale().x, 0.f, 0.01f);
  EXPECT_NEAR(p->Finger->color().a, 1.f, 0.01f);
  EXPECT_NEAR(first->localScale().x, 1.f, 0.01f);
  EXPECT_TRUE(Near(first->localPosition(), firstStart));
}

TEST_F(GuidePromptsTest, MergeTutorialOpensFromTheDrawOnlyOverTheArrangeScreenAndOnlyOnce) {
  engine::UIManager::Register<StandInArrange>(GuideSteps::kArrange, engine::UILayer::Common);
  struct Case {
    const char* what;
    bool arrangeOpen;
    int flag;
    bool opens;
  } cases[] = {
      {"no arrange screen", false, 0, false},
      {"over the arrange screen", true, 0, true},
      {"closed once before", true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows share one panel manager, so whatever the previous row left open is closed first.
    engine::UIManager::Close<UIComposeGuide>();
    engine::UIManager::Close<StandInArrange>();
    Step();
    engine::PlayerPrefs::SetInt(UIComposeGuide::kFlag, c.flag);
    if (c.arrangeOpen) engine::UIManager::Open<StandInArrange>();
    // Called as the draw screen calls it. The function itself decides whether to open: it takes
    // both an open arrange screen and a flag of 0.
    UIDrawCard::ShowComposeGuide();
    Step(2);
    EXPECT_EQ(IsOpen<UIComposeGuide>(), c.opens);
  }
}

// ---- the rating prompt ----

TEST_F(GuidePromptsTest, StarsChosenLeadToTheRatingPageOrTheFeedbackPanel) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    bool toRate;
    int lit;
  } cases[] = {
      {"no star pressed counts as none", {}, false, 0},
      {"four stars", {4}, false, 4},
      {"five stars", {5}, true, 5},
      {"the third star after the fifth", {5, 3}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::DeleteAll();
    engine::UIManager::Close<UIGuideToRate>();
    engine::UIManager::Close<UIGuideFeedBack>();
    Step();
    UIGuideScore* score = Open<UIGuideScore>();
    ASSERT_TRUE(score);
    Step();
    // Stars are numbered from 1, children from 0.
    for (int star : c.presses) Tap(score->StarBg->GetChild(star - 1));
    // The latest press decides, not the highest: 5 and then 3 leaves three stars lit and leads to
    // the feedback panel.
    EXPECT_EQ(score->selectedNum, c.lit);
    for (int i = 1; i <= GuideStarPanel::kStars; ++i)
      EXPECT_EQ(score->IsStarLit(i), i <= c.lit) << "star " << i;
    Tap(score->Submit.Get());
    EXPECT_FALSE(IsOpen<UIGuideScore>());
    // The flag is checked while the follow-up panel is still open, so leaving the game at that
    // point does not bring the prompt back as unanswered.
    EXPECT_EQ(Flag(GuideStarPanel::kFlag), 1) << "stored at the first step out";
    EXPECT_EQ(IsOpen<UIGuideToRate>(), c.toRate);
    EXPECT_EQ(IsOpen<UIGuideFeedBack>(), !c.toRate);
    // Both follow-up panels share the star panel base, so one cast serves either and the chosen
    // number can be checked as carried over.
    auto* next = dynamic_cast<GuideStarPanel*>(
        engine::UIManager::GetByName(c.toRate ? UIGuideToRate::kName : UIGuideFeedBack::kName));
    ASSERT_TRUE(next);
    for (int i = 1; i <= GuideStarPanel::kStars; ++i)
      EXPECT_EQ(next->IsStarLit(i), i <= c.lit) << "star " << i;
  }
}

// Opens each of the three panels directly and leaves it by each of its buttons except the stars'
// submit, which leads on to another panel. All must store the flag, and just two of them reach the
// device.
TEST_F(GuidePromptsTest, EveryWayOutOfThePromptIsFinal) {
  enum class Panel { Score, ToRate, FeedBack };
  struct Case {
    const char* what;
    Panel panel;
    const char* button;
    const char* deviceCall;  // what the button asks of the device, if anything
  } cases[] = {
      {"close the stars", Panel::Score, "Close", nullptr},
      {"close the rating offer", Panel::ToRate, "Close", nullptr},
      {"decline the rating", Panel::ToRate, "Cancel", nullptr},
      {"rate", Panel::ToRate, "Commit", "gotoRate"},
      {"close the feedback offer", Panel::FeedBack, "Close", nullptr},
      {"decline the feedback", Panel::FeedBack, "Cancel", nullptr},
      {"write", Panel::FeedBack, "FeedBack", "toEmail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::DeleteAll();
    // Calls pile up across rows; without clearing, the exact count of one below would fail.
    engine::AndroidJava::ClearCalls();
    const char* name = c.panel == Panel::Score    ? UIGuideScore::kName
                       : c.panel == Panel::ToRate ? UIGuideToRate::kName
                                                  : UIGuideFeedBack::kName;
    engine::UIPanel* p = engine::UIManager::OpenByName(name, engine::UILayer::PopUp);
    ASSERT_TRUE(p);
    Step();
    engine::Transform* button = p->transform()->Find(c.button);
    ASSERT_TRUE(button);
    Tap(button);
    // Stricter than not being open: the manager must no longer hold the panel at all.
    EXPECT_EQ(engine::UIManager::GetByName(name), nullptr);
    EXPECT_EQ(Flag(GuideStarPanel::kFlag), 1);
    EXPECT_FALSE(IsOpen<UIGuideToRate>() || IsOpen<UIGuideFeedBack>()) << "nothing follows";
    const auto& calls = engine::AndroidJava::Calls();
    // Rows without a device call end here, once it is certain that the button asked for nothing.
    if (!c.deviceCall) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, c.deviceCall);
    if (std::string(c.deviceCall) == "toEmail") {
      ASSERT_FALSE(calls[0].args.empty());
      // The expected address is read from the settings and wrapped as a Java argument, so it
      // compares in the recorded form and follows a change of the setting.
      EXPECT_EQ(calls[0].args[0].value, engine::JavaObject(AppSettings::Get().support_mail).value);
    }
  }
}

}  // namespace
}  // namespace game::test

/*
 * Follows panels through UIManager as they are opened, hidden, shown again and closed. UITest
 * writes each hook call to a shared list, which lets a test compare the whole sequence, order
 * included. Every test starts with both systems reset, the list empty and two panel classes
 * registered on different layers. Closing takes effect in UIManager at once, while the tests look
 * for the destroyed object only after a Player step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/panels/UIManager.h"
#include "engine/player/Player.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Lives outside the panels so that the record survives their destruction; SetUp empties it.
std::vector<std::string> gCalls;

struct UITestData : UIPanelData {
  explicit UITestData(int v = 0) : value(v) {}
  int value;
};

class UITest : public UIPanel {
 public:
  // Goes up in OnInit and down in the close cleanup: 1 while the panel is open, 0 after closing,
  // and 2 if it were initialised twice.
  int listeners = 0;

 protected:
  std::shared_ptr<UIPanelData> CreateDefaultData() const override {
    // The value -1 marks a record made here, as opposed to one passed to Open.
    return std::make_shared<UITestData>(-1);
  }
  void OnInit(UIPanelData* data) override {
    // The cast is unchecked, so whoever opens this panel must pass a UITestData or nothing at all.
    gCalls.push_back("init:" + std::to_string(static_cast<UITestData*>(data)->value));
    ++listeners;
    // The lambda holds a raw this, so it has to run while the panel still exists.
    AddCloseCleanup([this] {
      --listeners;
      gCalls.push_back("cleanup");
    });
  }
  void OnOpen() override { gCalls.push_back("open"); }
  void OnShow() override { gCalls.push_back("show"); }
  void OnHide() override { gCalls.push_back("hide"); }
  void OnClose() override { gCalls.push_back("close"); }
};

class UIPopupTest : public UIPanel {};
// Left out of SetUp on purpose, for the test of unknown classes.
class UINeverRegistered : public UIPanel {};

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Player::Reset();
    UIManager::Reset();
    gCalls.clear();
    UIManager::Register<UITest>("UITest", UILayer::Common);
    UIManager::Register<UIPopupTest>("UIPopupTest", UILayer::PopUp);
  }
  void TearDown() override {
    UIManager::Reset();
    Player::Reset();
  }
};

TEST_F(UIManagerTest, HooksRunInOrderThroughOpenHideShowClose) {
  UITest* p = UIManager::Open<UITest>(std::make_shared<UITestData>(5));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->panelName(), "UITest");
  EXPECT_EQ(p->gameObject()->transform()->parent(), UIManager::LayerRoot(UILayer::Common));
  UIManager::Hide<UITest>();
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_FALSE(UIManager::IsOpenAndActive<UITest>());
  EXPECT_TRUE(UIManager::IsOpen<UITest>());
  UIManager::Show<UITest>();
  EXPECT_TRUE(UIManager::IsOpenAndActive<UITest>());
  UIManager::Close<UITest>();
  // Closing a shown panel hides it first, then runs the close hook, and the cleanups come last.
  // Show after Hide adds only "show", not a second "open".
  EXPECT_EQ(gCalls, (std::vector<std::string>{"init:5", "open", "show", "hide", "show", "hide",
                                              "close", "cleanup"}));
  EXPECT_EQ(UIManager::Get<UITest>(), nullptr);
  // The object is looked up after a frame, whereas Get returns null right after Close.
  Player::Step(1.f / 30);
  EXPECT_EQ(GameObject::Find("UIRoot/CommonLayer/UITest", true), nullptr);
}

TEST_F(UIManagerTest, ReopeningRunsOnlyTheOpenHookOnTheSameInstance) {
  UITest* a = UIManager::Open<UITest>();
  EXPECT_EQ(a->GetData<UITestData>()->value, -1);  // default record
  UIManager::Hide<UITest>();
  UITest* b = UIManager::Open<UITest>(std::make_shared<UITestData>(9));
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetData<UITestData>()->value, 9);
  EXPECT_TRUE(b->isShown());
  EXPECT_TRUE(UIManager::IsOpenAndActive<UITest>());
  EXPECT_EQ(b->listeners, 1);  // not initialised twice
  // Opened again while shown, without a record: the record stays, the open hook runs.
  UIManager::Open<UITest>();
  EXPECT_EQ(b->GetData<UITestData>()->value, 9);
  // The first Open gives init, open and show. Each later Open adds just "open", even the one that
  // brings the hidden panel back, so code in OnShow does not run on that path.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"init:-1", "open", "show", "hide", "open", "open"}));
}

TEST_F(UIManagerTest, ClosedPanelsListenersAreGoneAndClosingTwiceDoesNothing) {
  UITest* p = UIManager::Open<UITest>();
  // The handle turns false once the panel is destroyed, which a raw pointer could not tell.
  Handle<UITest> h(p);
  EXPECT_EQ(p->listeners, 1);
  p->CloseSelf();
  // Reading p is still valid here because the object is not destroyed before the next step.
  EXPECT_EQ(p->listeners, 0);
  UIManager::Close<UITest>();
  UIManager::CloseByName("UITest");
  // Three closes, one through the panel, one by class and one by name, yet the hook ran once.
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "close"), 1);
  Player::Step(1.f / 30);
  EXPECT_FALSE(h);
  // Opening again makes a fresh instance.
  UITest* q = UIManager::Open<UITest>();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->listeners, 1);
}

TEST_F(UIManagerTest, PopUpsLieAboveAndOpeningNeverHidesAnother) {
  UITest* common = UIManager::Open<UITest>();
  UIPopupTest* popup = UIManager::Open<UIPopupTest>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(common->isShown());
  EXPECT_TRUE(popup->isShown());
  Canvas* commonCanvas = FindCanvas(common->gameObject());
  Canvas* popupCanvas = FindCanvas(popup->gameObject());
  ASSERT_NE(commonCanvas, nullptr);
  ASSERT_NE(popupCanvas, nullptr);
  EXPECT_GT(popupCanvas->EffectiveSortingOrder(), commonCanvas->EffectiveSortingOrder());
  // A pop-up opened on the common layer goes there.
  UIManager::Close<UIPopupTest>();
  // The layer given here overrides the PopUp layer from registration. The earlier pop-up was
  // closed first, so this call makes a new one.
  UIPopupTest* low = UIManager::Open<UIPopupTest>(UILayer::Common);
  EXPECT_EQ(low->layer(), UILayer::Common);
  // The common panel and the new pop-up; the closed one no longer counts, although no frame has
  // passed.
  EXPECT_EQ(UIManager::OpenPanels().size(), 2u);
  // The background layer lies below the common one.
  UIManager::Close<UIPopupTest>();
  UIPopupTest* back = UIManager::Open<UIPopupTest>(UILayer::Background);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->gameObject()->transform()->parent(), UIManager::LayerRoot(UILayer::Background));
  EXPECT_LT(FindCanvas(back->gameObject())->EffectiveSortingOrder(),
            commonCanvas->EffectiveSortingOrder());
}

TEST_F(UIManagerTest, UnregisteredClassOpensNothing) {
  EXPECT_EQ(UIManager::Open<UINeverRegistered>(), nullptr);
  EXPECT_EQ(UIManager::OpenByName("UIMissing"), nullptr);
  UIManager::Close<UINeverRegistered>();
  EXPECT_FALSE(UIManager::IsOpen<UINeverRegistered>());
  // The failed calls above leave registered panels usable.
  EXPECT_NE(UIManager::OpenByName("UITest"), nullptr);
}

TEST_F(UIManagerTest, ControlsAreFoundByPath) {
  struct UIWithControls : UIPanel {};
  // The third argument builds the panel's children under its root.
  UIManager::Register<UIWithControls>(
      "UIWithControls", UILayer::PopUp, [](GameObject& root, UIWithControls&) {
        GameObject* top = GameObject::Create("Top", root.transform());
        GameObject::Create("BtnClose", top->transform());
      });
  auto* p = UIManager::Open<UIWithControls>();
  ASSERT_NE(p, nullptr);
  // Paths start below the panel's root, so the panel's own name is not part of them.
  EXPECT_NE(p->FindControl("Top/BtnClose"), nullptr);
  EXPECT_EQ(p->FindControl("Top/Nope"), nullptr);
}

}  // namespace
}  // namespace engine

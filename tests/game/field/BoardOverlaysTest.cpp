// The overlays over the formation board: hero hit point bars, the enemy preview and the name
// label that follows a dragged unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "battle/field/HpBar.h"
#include "battle/field/ICardBag.h"
#include "battle/field/MergeKuangController.h"
#include "battle/field/StageRows.h"
#include "battle/field/TeamController.h"
#include "battle/field/UIHeadInfo.h"
#include "battle/field/UIHeroInfoLayer.h"
#include "battle/field/UIPreviewEnemyLayer.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/draw/UiPainter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventListenerManager.h"
#include "foundation/Follow3DObject.h"
#include "foundation/ListenerType.h"
#include "game/field/FieldTestSupport.h"

namespace game::test {
namespace {

// Runs the hero bar layer on its own: the layer is opened through UIManager as in the game, and a
// bare transform stands for the hero a bar follows. The tests reach the bars through what
// AddHeroInfoPanel returns.
class HeroBarsTest : public FieldTest {
 protected:
  // Register has to come before Open, which creates the panel by its type. A failed assertion here
  // leaves `hero` null, but gtest then skips the test body.
  void SetUp() override {
    FieldTest::SetUp();
    UIHeroInfoLayer::Register();
    layer = engine::UIManager::Open<UIHeroInfoLayer>();
    ASSERT_NE(layer, nullptr);
    hero = engine::GameObject::Create("hero")->transform();
  }

  // A plain pointer to a panel that UIManager opens and closes, so it must not be used once a test
  // has closed the layer.
  UIHeroInfoLayer* layer = nullptr;
  engine::Transform* hero = nullptr;
};

// The bar handed back is separate from the hidden template `pnl_info`: it is active, sits under
// `pnl_parent` and carries its own Follow3DObject, which the template must not gain. The card's
// level 7 has to come out as the text "7".
TEST_F(HeroBarsTest, ABarFollowsItsHeroWithTheCardsLevelAndAFullFill) {
  EXPECT_EQ(layer->layer(), engine::UILayer::Background);
  EXPECT_FALSE(layer->pnl_info->gameObject()->activeSelf()) << "the template stays hidden";
  const SoldierData card{10001, SoldierType::Hero, 7, 2};
  engine::GameObject* go = layer->AddHeroInfoPanel(card, hero);
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(go->transform()->parent(), layer->pnl_parent.Get());
  EXPECT_EQ(go->transform()->localScale(), engine::Vector3::one());
  auto* follow = go->GetComponent<Follow3DObject>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->Target(), hero);
  auto* bar = go->GetComponent<HpBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->_bossData, card);
  EXPECT_EQ(bar->txt_level->text(), "7");
  EXPECT_FLOAT_EQ(bar->percent, 1.f);
  EXPECT_FLOAT_EQ(bar->img_hp->fillAmount(), 1.f);
  EXPECT_EQ(layer->pnl_info->GetComponent<Follow3DObject>(), nullptr)
      << "the template itself follows nothing";
}

// Entries are matched by the whole card; `a` and `b` differ in the id alone. Adding a, b, a leaves
// two entries, with a's still first but pointing to the newest bar. All three bars remain under
// `pnl_parent`, because the layer drops the old one from its list without destroying it.
TEST_F(HeroBarsTest, AnEqualCardReplacesItsEntryAndADifferentOneAddsOne) {
  const SoldierData a{10001, SoldierType::Hero, 3, 1};
  const SoldierData b{10002, SoldierType::Hero, 3, 1};
  engine::GameObject* first = layer->AddHeroInfoPanel(a, hero);
  layer->AddHeroInfoPanel(b, hero);
  engine::GameObject* again = layer->AddHeroInfoPanel(a, hero);
  ASSERT_EQ(layer->heroPanelDic.size(), 2u);
  EXPECT_EQ(layer->heroPanelDic[0].first, a);
  EXPECT_EQ(layer->heroPanelDic[0].second.Get(), again);
  EXPECT_NE(first, again);
  EXPECT_EQ(layer->pnl_parent->childCount(), 3) << "the replaced bar is its seat's to destroy";
}

TEST_F(HeroBarsTest, TheSwitchHomeClosesTheLayerWithItsBars) {
  // A handle rather than a pointer, since the bar is gone by the time it is asked about.
  const engine::Handle<engine::GameObject> bar(
      layer->AddHeroInfoPanel(SoldierData{10001, SoldierType::Hero, 1, 0}, hero));
  // The layer closes itself on this event. The Step lets the destruction take effect before the
  // handle is read, and the listener count of zero shows that the closed layer has unsubscribed.
  EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerChangeTo);
  Step();
  EXPECT_FALSE(engine::UIManager::IsOpen<UIHeroInfoLayer>());
  EXPECT_FALSE(bar.IsAlive());
  EXPECT_EQ(EventListenerManager::Instance().ListenerCount(ListenerType::OnTopLayerChangeTo), 0u);
}

TEST_F(HeroBarsTest, TheFillFollowsHitPointsAndAnEmptyBarGoes) {
  engine::GameObject* go = layer->AddHeroInfoPanel(SoldierData{10001, SoldierType::Hero}, hero);
  HpBar* bar = go->GetComponent<HpBar>();
  struct Case {
    float curr, max, percent, fill;
  };
  // 50/200 is a plain quarter. 300/200 keeps `percent` at 1.5 while the image fill stops at 1. A
  // maximum of 0 counts as full instead of being divided by.
  for (const Case& c :
       {Case{50, 200, 0.25f, 0.25f}, Case{300, 200, 1.5f, 1.f}, Case{10, 0, 1.f, 1.f}}) {
    bar->UpdateHpBarContent(c.curr, c.max);
    EXPECT_FLOAT_EQ(bar->percent, c.percent) << c.curr << "/" << c.max;
    EXPECT_FLOAT_EQ(bar->img_hp->fillAmount(), c.fill) << c.curr << "/" << c.max;
  }
  // Taken while the bar still exists. Hit points of -5 give a percent of 0, not a negative one;
  // the bar is hidden within the call and destroyed by the next Step, which is why `activeSelf`
  // can still be read in between.
  const engine::Handle<engine::GameObject> h(go);
  bar->UpdateHpBarContent(-5, 200);
  EXPECT_FLOAT_EQ(bar->percent, 0.f);
  EXPECT_FALSE(go->activeSelf());
  Step();
  EXPECT_FALSE(h.IsAlive());
}

// Painted, a bar is a dark track of its own size with the fill inset by the border, as wide as
// the share of hit points left, in its side's colour.
TEST_F(HeroBarsTest, ThePaintedFillCoversTheShareLeftInItsSidesColour) {
  // `share` is the part of the inner width the fill should cover, and `fill` is the colour by
  // which its quad is found in the draw list.
  struct Case {
    bool enemy;
    float curr, max, share;
    engine::Color fill;
  };
  for (const Case& c : {Case{false, 50, 200, 0.25f, HpBar::kOwnFill},
                        Case{true, 150, 200, 0.75f, HpBar::kEnemyFill}}) {
    engine::GameObject* go = layer->AddHeroInfoPanel(SoldierData{10001, SoldierType::Hero}, hero);
    HpBar* bar = go->GetComponent<HpBar>();
    bar->ShowSide(c.enemy);
    bar->UpdateHpBarContent(c.curr, c.max);
    engine::Vector3 corners[4];
    dynamic_cast<engine::RectTransform*>(go->transform())->GetWorldCorners(corners);
    const float width = corners[2].x - corners[0].x, height = corners[2].y - corners[0].y;
    // The painted size against the bar's design size. The border is given in design units, so it
    // needs the same factor before it is compared with painted positions.
    const float scale = width / HpBar::kSize.x;
    EXPECT_NEAR(height / scale, HpBar::kSize.y, 0.01f);

    engine::DrawList list;
    engine::UiPainter::Paint(list);
    // Each panel quad of the bar's colours: its left, bottom and size.
    std::optional<engine::Rect> track, fill;
    for (const engine::DrawCommand& d : list.commands()) {
      if (d.kind != engine::DrawCommand::Kind::Triangles) continue;
      // Six vertices are the two triangles of one quad. Taking the smallest and largest
      // coordinates gives its rectangle whatever order the corners come in.
      for (size_t i = 0; i + 6 <= d.vertices.size(); i += 6) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t k = i; k < i + 6; ++k) {
          x0 = std::min(x0, d.vertices[k].position.x), x1 = std::max(x1, d.vertices[k].position.x);
          y0 = std::min(y0, d.vertices[k].position.y), y1 = std::max(y1, d.vertices[k].position.y);
        }
        const engine::Rect r{x0, y0, x1 - x0, y1 - y0};
        if (d.vertices[i].color == c.fill) fill = r;
        // The width condition keeps a small quad that happens to have the track's colour from
        // being taken for the track.
        if (d.vertices[i].color == HpBar::kTrackColor && r.width > width / 2.f) track = r;
      }
    }
    ASSERT_TRUE(track && fill) << c.curr << "/" << c.max;
    EXPECT_NEAR(track->width, width, 0.5f);
    EXPECT_NEAR(track->x, corners[0].x, 0.5f);
    const float border = HpBar::kBorder * scale;
    EXPECT_NEAR(fill->x, corners[0].x + border, 0.5f);
    EXPECT_NEAR(fill->y, corners[0].y + border, 0.5f);
    EXPECT_NEAR(fill->height, height - 2.f * border, 0.5f);
    // The share applies to the width inside both borders, not to the whole track: a bar 100 wide
    // with a border of 2 would have a fill of 0.25 * 96 = 24 at a quarter.
    EXPECT_NEAR(fill->width, c.share * (width - 2.f * border), 0.5f) << c.curr << "/" << c.max;
    // Removed at once, so that the next case's draw list holds no quads of this bar.
    engine::DestroyImmediate(go);
  }
}

// ---- the board's name label, select marks and enemy preview ----

// The card bag as the label sees it: open or not, and the top of its area.
class OpenBag : public ICardBag {
 public:
  bool shown = true;
  // In the same coordinates as the label's local position, with which the tests compare it.
  float top = 0.f;
  bool IsShown() const override { return shown; }
  engine::Transform* Panel() const override { return nullptr; }
  engine::GameObject* CardTemplate() const override { return nullptr; }
  void FillCard(engine::GameObject*, const SoldierData&, bool) override {}
  float AreaTop() const override { return top; }
  void UpdateBag(bool) override {}
  std::optional<SoldierData> CardOf(const SoldierCard*) const override { return std::nullopt; }
};

// A board without the battle scene: just the TeamController, to which each test adds the markers,
// camera or bag it needs.
class BoardOverlayTest : public FieldTest {
 protected:
  // Both panels are registered up front because the board itself opens the label, and the preview
  // test opens its panel by type.
  void SetUp() override {
    FieldTest::SetUp();
    UIHeadInfo::Register();
    UIPreviewEnemyLayer::Register();
    board = engine::GameObject::Create("TeamController")->AddComponent<TeamController>();
    Step();
  }
  // The registered bag is a local of the test body, so the registration is cleared before the base
  // class tears down the rest.
  void TearDown() override {
    ICardBag::Register(nullptr);
    FieldTest::TearDown();
  }

  // A slot marker on the markers' layer at x on the ground.
  MergeKuangController* Marker(int team, int grid, bool soldier, float x) {
    // The collider is 1.4 wide, so markers 3 apart never overlap: the one at x 3 covers 2.3 to
    // 3.7. The mark starts hidden, which means a lit one was lit by the board. Markers join the
    // board's lists in call order, whatever their team and grid numbers.
    engine::GameObject* go = engine::GameObject::Create("Merge_Kuang");
    go->SetLayer(4);
    go->transform()->SetPosition({x, 0.f, 0.f});
    go->AddComponent<engine::BoxCollider>()->size = {1.4f, 0.2f, 1.4f};
    auto* marker = go->AddComponent<MergeKuangController>();
    marker->selecttips = engine::GameObject::Create("selecttips", go->transform());
    marker->selecttips->SetActive(false);
    marker->teamid = team;
    marker->gridid = grid;
    marker->IsSoldier = soldier;
    (soldier ? board->Mergk : board->HeroMergk).emplace_back(marker);
    return marker;
  }

  TeamController* board = nullptr;
};

TEST_F(BoardOverlayTest, OnlyAMarkerOfTheDraggedKindUnderTheUnitLightsItsSelectMark) {
  // The last two share team 1 and index 0, so `IsSoldier` alone tells the grid from the seat.
  MergeKuangController* const marks[] = {Marker(0, 0, true, 0.f), Marker(1, 0, true, 3.f),
                                         Marker(1, 0, false, 6.f)};
  struct Case {
    bool soldier;
    float x;
    std::array<bool, 3> lit;  // grid 0 of truck 0, grid 0 of truck 1, seat of truck 1
  };
  // The order matters: each step starts from the marks the one before left, so the table also
  // checks that an old mark goes out. Step 2 must darken the first marker as it lights the second,
  // and the last step must put out the seat lit just before it, though the kind has changed and
  // nothing lies below.
  const Case steps[] = {
      {true, 0.f, {true, false, false}},  {true, 3.f, {false, true, false}},
      {true, 6.f, {false, false, false}},  // a soldier over a hero seat
      {false, 6.f, {false, false, true}}, {false, 0.f, {false, false, false}},
      {false, 6.f, {false, false, true}}, {true, 20.f, {false, false, false}},  // nothing below
  };
  for (const Case& c : steps) {
    board->MoveHeroInfo(c.soldier, {c.x, 1.f, 0.f});
    std::array<bool, 3> lit{};
    for (std::size_t i = 0; i < 3; ++i) lit[i] = marks[i]->selecttips->activeSelf();
    EXPECT_EQ(lit, c.lit) << (c.soldier ? "soldier" : "hero") << " at x " << c.x;
  }
}

// The two-argument ShowHeroInfo opens the label or refills the open one, the bool form only shows
// or hides it, and MoveHeroInfo places it and decides whether the bag covers it.
TEST_F(BoardOverlayTest, TheNameLabelOpensHiddenFollowsTheUnitAndHidesOverTheBag) {
  board->ShowHeroInfo(1001, 3);
  UIHeadInfo* label = engine::UIManager::Get<UIHeadInfo>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->layer(), engine::UILayer::Common);
  EXPECT_FALSE(label->isShown()) << "opened hidden";
  EXPECT_FLOAT_EQ(label->starPos->sizeDelta().x, 180.f);
  board->ShowHeroInfo(10001, 0);
  EXPECT_EQ(engine::UIManager::Get<UIHeadInfo>(), label) << "the open label is taken";
  // The star row is resized on reuse too: 3 gave a width of 180, and 0 brings it back to nothing.
  EXPECT_FLOAT_EQ(label->starPos->sizeDelta().x, 0.f);

  // The label's place on the screen comes from the main camera, so one has to exist before the
  // first move.
  engine::GameObject* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->transform()->SetPosition({0.f, 1.f, -20.f});
  board->MoveHeroInfo(true, {4.f, 1.f, 0.f});
  // Copied, because the next move changes the label's position.
  const engine::Vector3 right = label->transform()->localPosition();
  board->MoveHeroInfo(true, {0.f, 1.f, 0.f});
  EXPECT_TRUE(label->isShown()) << "no bag open";
  EXPECT_GT(right.x, label->transform()->localPosition().x + 1.f) << "the label follows";
  OpenBag bag;
  ICardBag::Register(&bag);
  // Every later move goes to the same point, so the label's height stays at `y` and only the bag's
  // state decides the result. A top equal to `y` already hides the label; one unit lower shows it.
  const float y = label->transform()->localPosition().y;
  bag.top = y;  // the label is not above the bag area
  board->MoveHeroInfo(true, {0.f, 1.f, 0.f});
  EXPECT_FALSE(label->isShown());
  bag.top = y - 1.f;
  board->MoveHeroInfo(true, {0.f, 1.f, 0.f});
  EXPECT_TRUE(label->isShown()) << "above the bag area";
  // The top is now above the label, which would hide it if the bag were open, so this checks that
  // a closed bag's area is ignored.
  bag.top = y + 1.f;
  bag.shown = false;
  board->MoveHeroInfo(true, {0.f, 1.f, 0.f});
  EXPECT_TRUE(label->isShown()) << "the bag is closed";

  board->ShowHeroInfo(false);
  EXPECT_FALSE(label->isShown());
  board->CloseHeroInfo();
  EXPECT_FALSE(engine::UIManager::IsOpen<UIHeadInfo>());
  board->ShowHeroInfo(true);
  board->MoveHeroInfo(true, {0.f, 1.f, 0.f});
  EXPECT_FALSE(engine::UIManager::IsOpen<UIHeadInfo>()) << "showing does not open it again";
}

TEST_F(BoardOverlayTest, ThePreviewShowsTheEnemyCameraAndItsCloseGivesTheCameraAndPictureBack) {
  engine::GameObject* cam = engine::GameObject::Create("EnemyCamera");
  board->enemyCamera = cam->AddComponent<engine::Camera>();
  // Switched off first, so that finding it active later proves the preview turned it on.
  cam->SetActive(false);
  // Fractions on either side of a half, to pin down rounding: 719.6 must become 720, where cutting
  // off would give 719, and 1280.4 must become 1280, where rounding up would give 1281.
  engine::UIManager::Root()->GetComponent<engine::CanvasScaler>()->referenceResolution = {719.6f,
                                                                                          1280.4f};
  // Counted against a baseline, since other temporary textures may already be in use. The second
  // round shows that a closed preview can be opened again with the same result.
  const int before = engine::RenderTexture::temporariesInUse();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    UIPreviewEnemyLayer* preview = engine::UIManager::Open<UIPreviewEnemyLayer>();
    ASSERT_NE(preview, nullptr);
    const engine::RenderTexturePtr& picture = preview->rawImg->renderTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 720);
    EXPECT_EQ(picture->height(), 1280);
    EXPECT_EQ(preview->rawImg->rectTransform()->sizeDelta(), (engine::Vector2{720.f, 1280.f}));
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(board->enemyCamera->targetTexture(), picture);
    const auto* stage = StageRows::ForStage(GameDataMgr::Instance().PlayerData().Stage());
    ASSERT_NE(stage, nullptr);
    // The camera's place depends on the enemy team of the player's current stage, which
    // EnemyCamColumn turns into an index into `_enemyCamPos`.
    EXPECT_EQ(cam->transform()->localPosition(),
              board->_enemyCamPos[std::size_t(TeamController::EnemyCamColumn(stage->Enemy_Team))]);
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before + 1);

    // A click on the background closes the preview. The checks come before the Step because the
    // camera and the picture must be given back within the click itself, not a frame later.
    preview->bg->onClick.Invoke();
    EXPECT_FALSE(engine::UIManager::IsOpen<UIPreviewEnemyLayer>());
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_EQ(board->enemyCamera->targetTexture(), nullptr);
    EXPECT_EQ(engine::RenderTexture::temporariesInUse(), before) << "the picture is given back";
    Step();
  }
}

}  // namespace
}  // namespace game::test

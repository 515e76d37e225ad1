// The overlays over the formation board: hero hit point bars, the enemy preview and the name
// label that follows a dragged unit.
#include <gtest/gtest.h>

#include "battle/field/HpBar.h"
#include "battle/field/UIHeroInfoLayer.h"
#include "engine/panels/UIManager.h"
#include "foundation/EventListenerManager.h"
#include "foundation/Follow3DObject.h"
#include "foundation/ListenerType.h"
#include "game/field/FieldTestSupport.h"

namespace game::test {
namespace {

class HeroBarsTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    UIHeroInfoLayer::Register();
    layer = engine::UIManager::Open<UIHeroInfoLayer>();
    ASSERT_NE(layer, nullptr);
    hero = engine::GameObject::Create("hero")->transform();
  }

  UIHeroInfoLayer* layer = nullptr;
  engine::Transform* hero = nullptr;
};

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
  const engine::Handle<engine::GameObject> bar(
      layer->AddHeroInfoPanel(SoldierData{10001, SoldierType::Hero, 1, 0}, hero));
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
  for (const Case& c :
       {Case{50, 200, 0.25f, 0.25f}, Case{300, 200, 1.5f, 1.f}, Case{10, 0, 1.f, 1.f}}) {
    bar->UpdateHpBarContent(c.curr, c.max);
    EXPECT_FLOAT_EQ(bar->percent, c.percent) << c.curr << "/" << c.max;
    EXPECT_FLOAT_EQ(bar->img_hp->fillAmount(), c.fill) << c.curr << "/" << c.max;
  }
  const engine::Handle<engine::GameObject> h(go);
  bar->UpdateHpBarContent(-5, 200);
  EXPECT_FLOAT_EQ(bar->percent, 0.f);
  EXPECT_FALSE(go->activeSelf());
  Step();
  EXPECT_FALSE(h.IsAlive());
}

}  // namespace
}  // namespace game::test

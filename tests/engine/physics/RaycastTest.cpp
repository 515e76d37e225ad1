/*
 * Casts rays against small scenes of box, sphere and capsule colliders and compares the hits with
 * distances worked out by hand from the shapes. A test places its colliders, then asks
 * Physics::Raycast for the nearest hit or RaycastAll for the list ordered by distance. Layers,
 * enabled state, trigger settings and transforms are varied to change which collider comes back.
 * Objects and layer names live in the engine, not in the fixture, so PlayerLoop::Reset runs both
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {

// Compares axis by axis, so a failure shows which one is off; eps absorbs float rounding.
void ExpectVec(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class RaycastTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerLoop::Reset(); }
  void TearDown() override { PlayerLoop::Reset(); }

  template <class C>
  C* Make(const std::string& name, Vector3 pos, int layer = 0) {
    // The position and layer are set before the collider is added, so it starts out in its final
    // place. The returned pointer is not the test's to delete: the component belongs to its
    // GameObject.
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    return go->AddComponent<C>();
  }
};

TEST_F(RaycastTest, NearestHitWithPointNormalAndDistance) {
  // Made in the order 10, 5, 20 along z, so a query that returned colliders in creation order
  // would fail below.
  auto* box = Make<BoxCollider>("box", {0, 0, 10});
  box->size = {2, 2, 2};
  auto* sphere = Make<SphereCollider>("sphere", {0, 0, 5});
  sphere->radius = 1.f;
  auto* capsule = Make<CapsuleCollider>("capsule", {0, 0, 20});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), sphere);
  EXPECT_EQ(hit.gameObject()->name(), "sphere");
  // The near surface counts, not the centre: 5 - 1 = 4 for the sphere, and likewise 10 - 1 = 9 for
  // the box.
  EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
  ExpectVec(hit.point, {0, 0, 4});
  ExpectVec(hit.normal, {0, 0, -1});

  auto all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider.Get(), sphere);
  EXPECT_EQ(all[1].collider.Get(), box);
  EXPECT_NEAR(all[1].distance, 9.f, 1e-4f);
  EXPECT_EQ(all[2].collider.Get(), capsule);
  EXPECT_NEAR(all[2].distance, 19.5f, 1e-4f);  // radius 0.5 round the y axis

  // The distance limit, and a ray that misses.
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 9.5f).size(), 2u);
  // The first surface is at 4, so a limit of 3.9 stops just short of it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
  EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // no direction
  // A negative limit is a miss, not a request for an unlimited ray.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.f));
}

TEST_F(RaycastTest, LayerMaskSelectsObjectsByLayer) {
  // By distance the order is ignored, near, marker, so the masks below bring out a different
  // object: layer 4 alone gives marker, the default gives near, and AllLayers gives ignored.
  auto* near = Make<SphereCollider>("near", {0, 0, 3}, 0);
  auto* marker = Make<BoxCollider>("marker", {0, 0, 8}, 4);
  auto* ignored = Make<BoxCollider>("ignored", {0, 0, 1}, 2);
  (void)near;
  (void)ignored;

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, 1 << 4));
  EXPECT_EQ(hit.collider.Get(), marker);
  // The default mask leaves out "Ignore Raycast" (layer 2).
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "near");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.gameObject()->name(), "ignored");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, 1 << 7));

  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  ASSERT_TRUE(LayerMask::SetLayerName(4, "MergeKuang"));
  // Layer numbers end at 31, one for each bit of a 32-bit mask.
  EXPECT_FALSE(LayerMask::SetLayerName(32, "x"));
  // A name without a layer adds no bit: 16 | 32 = 48.
  EXPECT_EQ(LayerMask::GetMask({"MergeKuang", "UI", "unknown"}), (1 << 4) | (1 << 5));
  EXPECT_EQ(LayerMask::LayerToName(4), "MergeKuang");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // Reset also restores the layer names, so the one set above does not leak into later tests.
  PlayerLoop::Reset();
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
}

TEST_F(RaycastTest, OnlyActiveEnabledCollidersOutsideTheOriginAreHit) {
  auto* a = Make<SphereCollider>("a", {0, 0, 3});
  auto* b = Make<SphereCollider>("b", {0, 0, 6});
  auto* c = Make<SphereCollider>("c", {0, 0, 9});
  GameObject* parent = GameObject::Create("parent");
  b->transform()->SetParent(parent->transform());

  // Two ways of dropping out: a is disabled itself, while b stays enabled but sits under an
  // inactive parent.
  a->SetEnabled(false);
  parent->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), c);
  parent->SetActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), b);

  // A ray from inside a collider does not hit it.
  ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), c);

  // Triggers are hit unless the query or the global switch says otherwise.
  c->isTrigger = true;
  // Starting at z 7 leaves b behind the origin, so c is the one collider ahead.
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 7}, {0, 0, 1})).size(), 1u);
  EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, 7}, {0, 0, 1}), Mathf::Infinity,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore)
                  .empty());
  // Changes what happens to queries that do not state their own trigger handling, like the next
  // one.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 7}, {0, 0, 1}));

  // A hit keeps a weak reference: it tests false once the collider is gone.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  DestroyImmediate(hit.gameObject());
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(RaycastTest, ShapesFollowScaleRotationAndParents) {
  // A box 1 x 1 x 1 scaled to 4 wide, turned 90 degrees about y: 4 deep along z.
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({10, 0, 0});
  root->transform()->SetLocalScale({2, 2, 2});
  GameObject* go = GameObject::Create("box", root->transform());
  go->transform()->SetLocalScale({2, 0.5f, 0.5f});
  go->transform()->SetLocalEulerAngles({0, 90, 0});
  auto* box = go->AddComponent<BoxCollider>();
  box->center = {0.5f, 0, 0};  // shifted along its own x, which now points down -z

  // The world scale is 2 * {2, 0.5, 0.5} = {4, 1, 1}. The centre offset of 0.5 becomes 0.5 * 4 = 2
  // towards -z, which gives {10, 0, -2}.
  Bounds b = box->bounds();
  ExpectVec(b.center, {10, 0, -2});
  ExpectVec(b.size(), {1, 1, 4});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 0, -10}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.f, 1e-3f);  // the box spans z from -4 to 0
  ExpectVec(hit.normal, {0, 0, -1});
  ASSERT_TRUE(Physics::Raycast({0, 0, -2}, {1, 0, 0}, hit));
  // The box is 1 wide along x around 10, so its near face is at 9.5.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  ExpectVec(hit.normal, {-1, 0, 0});

  // A sphere takes the largest axis of the scale; a capsule lies along its direction.
  auto* sphere = Make<SphereCollider>("s", {0, 20, 0});
  sphere->transform()->SetLocalScale({1, 3, 1});
  ASSERT_TRUE(Physics::Raycast({0, 20, -5}, {0, 0, 1}, hit));
  // The radius is 0.5 * 3 = 1.5, and 5 - 1.5 = 3.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  auto* cap = Make<CapsuleCollider>("c", {0, 40, 0});
  cap->direction = 0;  // along x: from -1 to 1 with caps of radius 0.5
  ASSERT_TRUE(Physics::Raycast({-5, 40, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
  ExpectVec(hit.normal, {-1, 0, 0});
  // The straight part spans x from -0.5 to 0.5, so this ray meets the side at y 40.5 and the
  // normal is straight up.
  ASSERT_TRUE(Physics::Raycast({0.5f, 45, 0}, {0, -1, 0}, hit));  // on the side
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ExpectVec(hit.normal, {0, 1, 0});
  EXPECT_FALSE(Physics::Raycast({1.6f, 45, 0}, {0, -1, 0}, hit));  // past the cap
}

}  // namespace

/*
 * Checks how cameras map between world, viewport and screen, and how a brain moves a real camera
 * to match the live virtual camera. CameraTest covers projection, render targets, the choice of
 * main camera and picking with rays. CameraRigTest adds a brain and two virtual cameras; changes
 * to those reach the real camera when a frame is stepped, so its tests change the rig, call Frames
 * and then read the camera. The screen size is shared engine state that PlayerLoop::Reset puts
 * back.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {

// The tolerance is 1e-3 because going through the projection and back loses some float precision.
void ExpectVec(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerLoop::Reset(); }
  void TearDown() override { PlayerLoop::Reset(); }

  Camera* MakeCamera(const char* name, Vector3 pos, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, WorldToScreenRoundTripsInBothProjections) {
  Camera* cam = MakeCamera("cam", {3, 12, -20}, {30, 15, 0});
  // All four points lie in front of the camera, off its axis and at different depths.
  const Vector3 points[] = {{0, 0, 0}, {5, -2, 8}, {-7, 3, 30}, {2, 11, -10}};
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    cam->orthographicSize = 8.f;
    for (Vector3 p : points) {
      // The z of the result is the depth along the view axis; without it the way back could not
      // tell which point on the ray was meant.
      Vector3 s = cam->WorldToScreenPoint(p);
      ExpectVec(cam->ScreenToWorldPoint(s), p);
      Vector3 v = cam->WorldToViewportPoint(p);
      ExpectVec(cam->ViewportToWorldPoint(v), p);
      ExpectVec(cam->ViewportToScreenPoint(v), s);
      // The drawing matrices agree with the projection.
      Vector4 clip = cam->projectionMatrix() * (cam->worldToCameraMatrix() * Vector4(p, 1.f));
      // Dividing by w gives -1 to 1 across the view, and this maps it to the viewport's 0 to 1.
      EXPECT_NEAR((clip.x / clip.w + 1.f) * 0.5f, v.x, 1e-3f);
      EXPECT_NEAR((clip.y / clip.w + 1.f) * 0.5f, v.y, 1e-3f);
      // The ray through the screen point passes the point.
      Ray r = cam->ScreenPointToRay(s);
      // Projects the point onto the ray. The nearest spot on the ray equals the point itself only
      // if the ray passes through it.
      Vector3 along = p - r.origin;
      ExpectVec(r.GetPoint(Vector3::Dot(along, r.direction)), p);
    }
  }
}

TEST_F(CameraTest, ProjectionOntoThePortraitScreen) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
  Camera* cam = MakeCamera("cam", {0, 0, -10}, {0, 0, 0});
  // The view axis lands on the middle of the screen at its depth.
  ExpectVec(cam->WorldToScreenPoint({0, 0, 5}), {540, 960, 15});
  // 60 degrees vertical: at depth d the half height is d * tan 30.
  float half = 10.f * std::tan(30.f * Mathf::Deg2Rad);
  // At depth 10 the half height is about 5.77, so this point lands on the top edge.
  ExpectVec(cam->WorldToScreenPoint({0, half, 0}), {540, 1920, 10});
  // The half width is the half height times the aspect: 5.77 * 0.5625, about 3.25.
  ExpectVec(cam->WorldToScreenPoint({half * 1080.f / 1920.f, 0, 0}), {1080, 960, 10});
  // Orthographic: size 5 is half the height at any depth.
  cam->orthographic = true;
  ExpectVec(cam->WorldToScreenPoint({0, 5, 100}), {540, 1920, 110});
  // The lower left corner of the view is pixel {0, 0}.
  ExpectVec(cam->WorldToScreenPoint({-5.f * 1080.f / 1920.f, -5, 0}), {0, 0, 10});

  // The screen size and the viewport rectangle change the pixel area.
  ASSERT_TRUE(Screen::SetResolution(1920, 1080));
  // A refused size leaves the last good resolution in place, as the aspect below shows.
  EXPECT_FALSE(Screen::SetResolution(0, 10));
  EXPECT_NEAR(cam->aspect(), 1920.f / 1080.f, 1e-5f);
  cam->rect = Rect(0.5f, 0.f, 0.5f, 1.f);
  EXPECT_EQ(cam->pixelWidth(), 960);
  // The right half starts at 960 and is 960 wide, so its middle is 960 + 480 = 1440.
  ExpectVec(cam->WorldToScreenPoint({0, 0, 0}), {1440, 540, 10});
  cam->rect = Rect(0.01f, -0.005f, 1.f, 1.f);  // a shake offset is clipped to the screen
  // Unclipped, the rectangle would run from 19.2 to 1939.2.
  EXPECT_NEAR(cam->pixelRect().xMax(), 1920.f, 1e-3f);
  PlayerLoop::Reset();
  EXPECT_EQ(Screen::width(), 1080);
}

TEST_F(CameraTest, RenderTargetGivesThePixelSizeAndTemporariesAreReused) {
  Camera* cam = MakeCamera("enemyCamera", {0, 0, -10}, {0, 0, 0});
  RenderTexturePtr rt = RenderTexture::GetTemporary(600, 600, 32);
  ASSERT_TRUE(rt);
  cam->SetTargetTexture(rt);
  EXPECT_EQ(cam->targetTexture(), rt);
  EXPECT_EQ(cam->pixelWidth(), 600);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
  // With a target set, screen points are in the texture's pixels, so the middle is 300, not 540.
  ExpectVec(cam->WorldToScreenPoint({0, 0, 0}), {300, 300, 10});
  EXPECT_EQ(RenderTexture::temporariesInUse(), 1);
  EXPECT_TRUE(RenderTexture::ReleaseTemporary(rt));
  EXPECT_FALSE(RenderTexture::ReleaseTemporary(rt));  // twice
  // A released texture is handed out again for the same size and depth.
  EXPECT_EQ(RenderTexture::GetTemporary(600, 600, 32), rt);
  // The texture is in use again and has depth 32, so a request for 24 must get another one.
  EXPECT_NE(RenderTexture::GetTemporary(600, 600, 24), rt);

  auto own = RenderTexture::Create(600, 600, 24);
  ASSERT_TRUE(own);
  EXPECT_FALSE(own->isTemporary());
  // Only textures from GetTemporary can be released this way.
  EXPECT_FALSE(RenderTexture::ReleaseTemporary(own));
  EXPECT_FALSE(RenderTexture::Create(0, 600));
  EXPECT_FALSE(RenderTexture::GetTemporary(600, 100000));
  // An unsupported depth falls back to 24 instead of failing.
  EXPECT_EQ(RenderTexture::Create(8, 8, 7)->depth(), 24);
  EXPECT_FALSE(own->name.empty());
  EXPECT_NE(own->name, rt->name);
  cam->SetTargetTexture(nullptr);
  // Without a target the camera measures itself against the screen again.
  EXPECT_EQ(cam->pixelWidth(), 1080);
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenTheFirstEnabled) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera("a", {}, {});
  Camera* b = MakeCamera("b", {}, {});
  // With no tag set, the camera made first wins.
  EXPECT_EQ(Camera::main(), a);
  b->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  // The tag does not help a disabled camera, so the choice falls back to the untagged one.
  b->SetEnabled(false);
  EXPECT_EQ(Camera::main(), a);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, ScreenPointRayPicksTheColliderUnderIt) {
  Camera* cam = MakeCamera("cam", {0, 20, -20}, {45, 0, 0});
  GameObject* grid = GameObject::Create("grid");
  grid->transform()->SetPosition({3, 0, 4});
  grid->SetLayer(4);
  grid->AddComponent<BoxCollider>();
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    // The middle of the box's top face: the box is 1 high and centred on y 0.
    Vector3 s = cam->WorldToScreenPoint({3, 0.5f, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(s), hit, Mathf::Infinity, 1 << 4));
    EXPECT_EQ(hit.gameObject(), grid);
    ExpectVec(hit.point, {3, 0.5f, 4});
    ExpectVec(hit.normal, {0, 1, 0});
    // 300 pixels to the side is beyond the box in both projections; in the orthographic view, for
    // example, 192 pixels make one unit and the box reaches just 96 from its middle.
    EXPECT_FALSE(Physics::Raycast(cam->ScreenPointToRay({s.x + 300, s.y, 0}), hit));
  }
}

class CameraRigTest : public CameraTest {
 protected:
  void SetUp() override {
    // The reset comes first, so that the rig is built afterwards in a clean scene.
    CameraTest::SetUp();
    cam = MakeCamera("Main Camera", {0, 0, 0}, {0, 0, 0});
    brain = cam->gameObject()->AddComponent<CameraBrain>();
    // With a 1 s blend, a default frame of 0.1 s is a tenth of the way.
    brain->DefaultBlend.time = 1.f;
    arrange = MakeVcam("InitCamera", {0, 10, -10}, 40.f);
    battle = MakeVcam("BattleCam", {20, 10, -10}, 60.f);
    // Starts hidden, so that InitCamera is the only candidate until a test shows this one.
    battle->gameObject()->SetActive(false);
  }
  VirtualCamera* MakeVcam(const char* name, Vector3 pos, float fov) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* v = go->AddComponent<VirtualCamera>();
    v->Lens.FieldOfView = fov;
    return v;
  }
  // Each step is one whole frame, with dt in seconds before the time scale is applied.
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) PlayerLoop::Step(dt);
  }
  Camera* cam = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* arrange = nullptr;
  VirtualCamera* battle = nullptr;
};

TEST_F(CameraRigTest, BrainCutsToTheFirstThenBlendsEaseInOut) {
  // There is nothing to blend from on the first frame, so the camera jumps.
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), arrange);
  EXPECT_FALSE(brain->IsBlending());
  ExpectVec(cam->transform()->position(), {0, 10, -10});
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.f);

  // The cut scene: hide the arrange camera, show the battle one.
  arrange->gameObject()->SetActive(false);
  battle->gameObject()->SetActive(true);
  // The frame that notices the switch starts the blend at 0 s and does not advance it.
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), battle);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->BlendFrom(), arrange);
  EXPECT_TRUE(battle->IsLive());
  Frames(5);  // half of the 1 s blend: ease in-out is at its middle
  // Halfway from 0 to 20; the field of view is likewise halfway from 40 to 60.
  EXPECT_NEAR(cam->transform()->position().x, 10.f, 1e-3f);
  EXPECT_NEAR(cam->fieldOfView, 50.f, 1e-3f);
  Frames(2);  // 0.7 s: past the middle, eased
  float x = cam->transform()->position().x;
  // Even progress would give 20 * 0.7 = 14. Past its middle the eased curve runs ahead of that,
  // and the upper bound of 16.8 leaves its exact form open.
  EXPECT_GT(x, 14.f);
  EXPECT_LT(x, 20.f * 0.7f * 1.2f);
  Frames(3);
  EXPECT_FALSE(brain->IsBlending());
  ExpectVec(cam->transform()->position(), {20, 10, -10});
  EXPECT_FALSE(arrange->IsLive());
}

TEST_F(CameraRigTest, PriorityPicksTheLiveCameraAndZeroBlendCuts) {
  Frames(1);
  battle->gameObject()->SetActive(true);  // same priority, enabled last: live
  brain->DefaultBlend.time = 0.f;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), battle);
  EXPECT_FALSE(brain->IsBlending());
  ExpectVec(cam->transform()->position(), {20, 10, -10});
  // A higher priority beats having been enabled last.
  arrange->Priority = 11;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), arrange);
  EXPECT_EQ(VirtualCamera::Live(), arrange);

  // A switch in the middle of a blend starts from where the camera is.
  brain->DefaultBlend.time = 1.f;
  arrange->Priority = 0;
  // One frame starts the blend and five advance it, so it is caught halfway.
  Frames(6);
  ASSERT_TRUE(brain->IsBlending());
  float mid = cam->transform()->position().x;
  arrange->Priority = 20;
  Frames(1);
  // The new blend is still at 0 s, so the camera must not have moved; starting from BattleCam's
  // own position would put x at 20.
  EXPECT_NEAR(cam->transform()->position().x, mid, 1e-3f);
  EXPECT_TRUE(brain->IsBlending());

  // Paused game: the blend waits, unless the brain ignores the time scale.
  Time::SetTimeScale(0.f);
  // 20 frames are 2 s of unscaled time, twice the length of the blend.
  Frames(20);
  EXPECT_TRUE(brain->IsBlending());
  brain->IgnoreTimeScale = true;
  // 11 frames are 1.1 s of unscaled time, enough for the whole blend.
  Frames(11);
  EXPECT_FALSE(brain->IsBlending());

  // No live camera: the camera stays.
  arrange->gameObject()->SetActive(false);
  battle->gameObject()->SetActive(false);
  Vector3 before = cam->transform()->position();
  Frames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  ExpectVec(cam->transform()->position(), before);
}

TEST_F(CameraRigTest, FollowAndLookAtTargets) {
  GameObject* truck = GameObject::Create("truck");
  truck->transform()->SetPosition({5, 0, 50});
  arrange->Follow = truck->transform();
  arrange->FollowOffset = {0, 10, -10};
  arrange->LookAt = truck->transform();
  Frames(1);
  // The target's position plus the offset: {5, 0, 50} + {0, 10, -10}.
  ExpectVec(cam->transform()->position(), {5, 10, 40});
  // From there the truck lies at {0, -10, 10}, which is this direction once normalised.
  ExpectVec(cam->transform()->forward(), Vector3(0, -1, 1).normalized());
  truck->transform()->SetPosition({5, 0, 60});
  Frames(1);
  // The camera catches up within a single frame, with no lag behind the target.
  ExpectVec(cam->transform()->position(), {5, 10, 50});
  DestroyImmediate(truck);  // a lost target leaves the camera where it was
  Frames(1);
  // Jumping back to {0, 10, -10}, where InitCamera was placed, would fail here.
  ExpectVec(cam->transform()->position(), {5, 10, 50});
}

}  // namespace

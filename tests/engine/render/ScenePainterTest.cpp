#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/player/CatalogueTemplates.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/draw/ScenePainter.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/script/PlayerLoop.h"

using namespace engine;

namespace {

constexpr const char* kCatalogue = R"({
  "models": {
    "crate": {"size": [1, 1, 1], "color": [0.2, 0.4, 0.9]},
    "trooper": {"size": [1, 2, 1], "shape": "capsule", "color": [0.9, 0.2, 0.2], "label": "WAR"}
  },
  "effects": {
    "boom": {"lifetime": 1.0, "shape": "burst", "color": [1, 0.5, 0], "radius": 1},
    "shot": {"lifetime": 2.0, "shape": "ball", "color": [1, 1, 0], "radius": 0.25},
    "aura": {"lifetime": 1.0, "loop": true, "shape": "ring", "color": [0, 1, 0], "radius": 1}
  }
})";

// Screen-space box of every opaque triangle vertex in a list (label panels are see-through).
struct Extent {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  int triangles = 0;
};

Extent ExtentOf(const DrawList& list) {
  Extent e;
  for (const DrawCommand& c : list.commands()) {
    if (c.kind != DrawCommand::Kind::Triangles) continue;
    e.triangles += static_cast<int>(c.vertices.size() / 3);
    for (const DrawVertex& v : c.vertices) {
      if (v.color.a < 1.f) continue;
      e.x0 = std::min(e.x0, v.position.x);
      e.x1 = std::max(e.x1, v.position.x);
      e.y0 = std::min(e.y0, v.position.y);
      e.y1 = std::max(e.y1, v.position.y);
    }
  }
  return e;
}

std::vector<const DrawCommand*> TextsOf(const DrawList& list) {
  std::vector<const DrawCommand*> out;
  for (const DrawCommand& c : list.commands())
    if (c.kind == DrawCommand::Kind::Text) out.push_back(&c);
  return out;
}

class ScenePainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerLoop::Reset();
    CatalogueTemplates::Install();
    ASSERT_TRUE(AssetCatalogue::Main().LoadText(kCatalogue));
    ASSERT_TRUE(Screen::SetResolution(1080, 1920));
  }
  void TearDown() override {
    PlayerLoop::Reset();
    AssetCatalogue::Main().Clear();
  }

  // Orthographic, 192 pixels per world unit on the default screen, looking along +z.
  static Camera* MakeCamera(Vector3 pos = {}, Vector3 euler = {}, bool ortho = true) {
    GameObject* go = GameObject::Create("cam");
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    cam->orthographicSize = 5.f;
    cam->clearFlags = CameraClearFlags::SolidColor;
    return cam;
  }

  static GameObject* Model(const char* asset, Vector3 pos, Vector3 euler = {}) {
    GameObject* go = Instantiate(asset).Get();
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go;
  }

  static Frame Paint() {
    Frame frame;
    ScenePainter().Paint(frame);
    return frame;
  }
};

TEST_F(ScenePainterTest, ModelsLandWhereTheCameraProjectsThem) {
  struct Case {
    const char* name;
    const char* asset;
    Vector3 pos, euler;
    bool ortho;
    Vector3 camPos, camEuler;
    Extent want;  // triangles: 0 when not checked
    Rect viewport{0, 0, 1, 1};
  };
  const Case cases[] = {
      // A unit crate straight ahead: only its front face, 192 px a side around the middle.
      {"ortho front", "crate", {0, -0.5f, 10}, {}, true, {}, {}, {444, 864, 636, 1056, 2}},
      {"ortho offset", "crate", {1, -1.5f, 10}, {}, true, {}, {}, {636, 672, 828, 864, 2}},
      // Perspective, 60 degrees: the front face at 9.5 has 175 px per unit.
      {"perspective",
       "crate",
       {0, -0.5f, 10},
       {},
       false,
       {},
       {},
       {452.5f, 872.5f, 627.5f, 1047.5f, 2}},
      // Turned 45 degrees and seen from straight above: its top only, corner up.
      {"from above",
       "crate",
       {0, -0.5f, 0},
       {0, 45, 0},
       true,
       {0, 10, 0},
       {90, 0, 0},
       {404.2f, 824.2f, 675.8f, 1095.8f, 2}},
      // The capsule fills its 1 x 2 size.
      {"capsule", "trooper", {0, -1, 10}, {}, true, {}, {}, {444, 768, 636, 1152, 0}},
      // The camera's own pose counts: moved right, the model goes left.
      {"camera moved", "crate", {0, -0.5f, 10}, {}, true, {2, 0, 0}, {}, {60, 864, 252, 1056, 2}},
      // A shake moves the viewport: the part left on the screen keeps the scale.
      {"shaken viewport",
       "crate",
       {0, -0.5f, 10},
       {},
       true,
       {},
       {},
       {498, 864, 690, 1056, 2},
       {0.1f, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLoop::Reset();
    MakeCamera(c.camPos, c.camEuler, c.ortho)->rect = c.viewport;
    Model(c.asset, c.pos, c.euler);
    Frame frame = Paint();
    ASSERT_EQ(frame.passes.size(), 1u);
    Extent e = ExtentOf(frame.passes[0].list);
    EXPECT_NEAR(e.x0, c.want.x0, 1.f);
    EXPECT_NEAR(e.y0, c.want.y0, 1.f);
    EXPECT_NEAR(e.x1, c.want.x1, 1.f);
    EXPECT_NEAR(e.y1, c.want.y1, 1.f);
    if (c.want.triangles) {
      EXPECT_EQ(e.triangles, c.want.triangles);
    }
  }
}

TEST_F(ScenePainterTest, ColoursAreShadedByTheLightAndLabelsFollowTheModel) {
  MakeCamera({0, 10, -10}, {45, 0, 0});
  Model("crate", {0, -0.5f, 0}, {0, 45, 0});
  GameObject* unit = Model("trooper", {3, 0, 0});
  unit->GetComponent<Renderer>()->label = "Lv3";
  Frame frame = Paint();
  const DrawList& list = frame.passes[0].list;
  // The crate's top faces the light (from above): brighter than its sides, and no brighter than
  // its own colour.
  std::vector<float> blues;
  for (const DrawCommand& c : list.commands())
    if (c.kind == DrawCommand::Kind::Triangles)
      for (const DrawVertex& v : c.vertices)
        if (v.color.b > v.color.r) blues.push_back(v.color.b);
  ASSERT_FALSE(blues.empty());
  const auto [lo, hi] = std::minmax_element(blues.begin(), blues.end());
  EXPECT_LT(*lo, *hi);
  EXPECT_LE(*hi, 0.9f + 1e-4f);
  // The trooper's label with its level under it, centred over the model (its top is 3 * 192 px
  // right).
  auto texts = TextsOf(list);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "WAR\nLv3");
  EXPECT_NEAR(texts[0]->rect.center().x, 540 + 3 * 192, 1.f);
  EXPECT_EQ(texts[0]->style.horizontal, DrawAlign::Center);
}

// Crowded labels: a repeat of a nearer one's text is left out, another text is moved clear.
TEST_F(ScenePainterTest, CrowdedLabelsNeitherRepeatNorCoverOneAnother) {
  MakeCamera({0, 0, -10});
  Model("trooper", {0, 0, 0})->GetComponent<Renderer>()->label = "Lv2";
  Model("trooper", {0.2f, 0, 0.5f})->GetComponent<Renderer>()->label = "Lv2";  // the same squad
  Model("trooper", {0.4f, 0, 1.f})->GetComponent<Renderer>()->label = "Lv3";
  Frame frame = Paint();
  auto texts = TextsOf(frame.passes[0].list);
  ASSERT_EQ(texts.size(), 2u);
  std::vector<std::string> seen{texts[0]->text, texts[1]->text};
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"WAR\nLv2", "WAR\nLv3"}));
  EXPECT_FALSE(texts[0]->rect.Overlaps(texts[1]->rect));
}

TEST_F(ScenePainterTest, NearerModelsArePaintedOverFartherOnes) {
  MakeCamera({}, {}, false);
  GameObject* near = Model("trooper", {0, -1, 6});
  Model("crate", {0, -0.5f, 12});
  // The crate was made last but lies behind: all its faces come first.
  Frame frame = Paint();
  const DrawList& list = frame.passes[0].list;
  bool seenRed = false;
  for (const DrawCommand& c : list.commands())
    for (const DrawVertex& v : c.vertices) {
      if (v.color.a < 1.f) continue;  // the label's panel
      const bool red = v.color.r > v.color.b;
      if (red) seenRed = true;
      EXPECT_FALSE(seenRed && !red) << "a far face over a near one";
    }
  EXPECT_TRUE(seenRed);
  // Turned round, the order turns too.
  near->transform()->SetPosition({0, -1, 18});
  frame = Paint();
  const DrawCommand& firstTriangles = frame.passes[0].list.commands().front();
  EXPECT_GT(firstTriangles.vertices.front().color.r, firstTriangles.vertices.front().color.b);
}

TEST_F(ScenePainterTest, OnlyActiveVisibleModelsOnTheCamerasLayersAreDrawn) {
  struct Case {
    const char* name;
    int layer;
    bool active, rendererOn, drawn;
  };
  const Case cases[] = {
      {"on a culled layer", 4, true, true, false},
      {"on a drawn layer", 3, true, true, true},
      {"inactive", 3, false, true, false},
      {"renderer disabled", 3, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerLoop::Reset();
    MakeCamera()->cullingMask = (1 << 3) | (1 << 0);
    GameObject* go = Model("crate", {0, -0.5f, 10});
    go->SetLayer(c.layer);
    go->GetComponent<Renderer>()->SetEnabled(c.rendererOn);
    go->SetActive(c.active);
    Frame frame = Paint();
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_EQ(!frame.passes[0].list.empty(), c.drawn);
  }
}

TEST_F(ScenePainterTest, CamerasFillTheirPassesInDepthOrder) {
  auto texture = RenderTexture::Create(200, 400);
  Camera* onTexture = MakeCamera();
  onTexture->depth = 5;  // later than the screen's, yet its pass comes first
  onTexture->SetTargetTexture(texture);
  onTexture->backgroundColor = Color(0, 0, 0, 0);
  onTexture->cullingMask = 1 << 5;
  Camera* main = MakeCamera();
  main->backgroundColor = Color(0.1f, 0.2f, 0.3f, 0.f);
  main->cullingMask = 1 << 0;
  Camera* inset = MakeCamera();
  inset->depth = 1;
  inset->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
  inset->backgroundColor = Color::gray();
  inset->cullingMask = 1 << 5;
  GameObject* off = GameObject::Create("idle camera");
  off->AddComponent<Camera>()->SetTargetTexture(RenderTexture::Create(64, 64));
  off->SetActive(false);
  Model("crate", {0, -0.5f, 10});
  Model("crate", {0, -0.5f, 10})->SetLayer(5);

  Frame frame = Paint();
  ASSERT_EQ(frame.passes.size(), 2u);  // the inactive camera's texture gets none
  const DrawPass& tex = frame.passes[0];
  EXPECT_EQ(tex.target, texture);
  EXPECT_EQ(tex.clearColor, Color(0, 0, 0, 0));
  // In the texture's pixels: 400 high, so 40 per unit, the crate in the middle.
  Extent e = ExtentOf(tex.list);
  EXPECT_NEAR(e.x0, 80, 1.f);
  EXPECT_NEAR(e.y1, 220, 1.f);

  const DrawPass& screen = frame.passes[1];
  EXPECT_EQ(screen.target, nullptr);
  EXPECT_EQ(screen.clearColor, Color(0.1f, 0.2f, 0.3f, 1.f));
  // The main camera's crate, then the inset clipped to its quarter: its own background, then the
  // crate on its layer.
  const auto& cmds = screen.list.commands();
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].kind, DrawCommand::Kind::Triangles);
  EXPECT_EQ(cmds[1].kind, DrawCommand::Kind::PushClip);
  EXPECT_EQ(cmds[1].rect.x, 540);
  EXPECT_EQ(cmds[1].rect.height, 960);
  ASSERT_EQ(cmds[2].kind, DrawCommand::Kind::Triangles);
  ASSERT_EQ(cmds[2].vertices.size(), 12u);
  EXPECT_EQ(cmds[2].vertices.front().color, Color::gray());
  EXPECT_NEAR(cmds[2].vertices.back().position.x, 540 + 270 - 48, 1.f);
  EXPECT_EQ(cmds[3].kind, DrawCommand::Kind::PopClip);
}

TEST_F(ScenePainterTest, TheLiveVirtualCameraMovesWhatIsShown) {
  Camera* cam = MakeCamera();
  cam->gameObject()->AddComponent<CameraBrain>();
  GameObject* rig = GameObject::Create("vcam");
  rig->transform()->SetPosition({-1, 0, 0});
  rig->AddComponent<VirtualCamera>();
  Model("crate", {0, -0.5f, 10});
  CameraBrain::All().front()->ManualUpdate(0.f);
  Extent e = ExtentOf(Paint().passes[0].list);
  EXPECT_NEAR(e.x0, 444 + 192, 1.f);
}

TEST_F(ScenePainterTest, EffectsBurstAndFadeOverTheirLifetime) {
  MakeCamera({0, 10, 0}, {90, 0, 0});  // looking down: world x right, z up the screen
  struct Case {
    const char* effect;
    float at;     // seconds played
    float reach;  // farthest vertex from the middle, pixels
    bool faded;   // the outer colour's alpha below 1
  };
  const Case cases[] = {
      {"boom", 0.f, 0.35f * 192, false},   // starts at a third of its radius
      {"boom", 0.5f, 0.675f * 192, true},  // grows as it fades
      {"shot", 1.5f, 0.25f * 192, false},  // a ball keeps its size
      {"aura", 0.25f, 192, true},          // a ring on the ground, pulsing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " at " + std::to_string(c.at));
    GameObject* fx = Instantiate(c.effect).Get();
    auto* ps = fx->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ps->Simulate(c.at);
    Frame frame = Paint();
    float reach = 0.f, alpha = 1.f;
    for (const DrawCommand& cmd : frame.passes[0].list.commands())
      for (const DrawVertex& v : cmd.vertices) {
        reach = std::max(reach, Vector2::Distance(v.position, {540, 960}));
        alpha = std::min(alpha, v.color.a);
      }
    EXPECT_NEAR(reach, c.reach, 1.f);
    EXPECT_EQ(alpha < 1.f, c.faded);
    // Once stopped, nothing shows.
    ps->Stop();
    EXPECT_TRUE(Paint().passes[0].list.empty());
    DestroyImmediate(fx);
  }
}

}  // namespace

/*
 * Exercises loading resources by name through loaders that share one static manager, with a small
 * JSON catalogue standing in for real assets. Direct loads return their result at once, while
 * queued loads need LoadAsync and then stepped frames before their callbacks run. The manager
 * counts one reference per loader for a resource, and recycling or destroying the loader gives its
 * references back. Names match without regard to case, and results carry the spelling of the
 * catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/script/PlayerLoop.h"

using engine::AssetCatalogue;
using engine::AssetKind;
using engine::ResLoader;
using engine::ResMgr;
using engine::ResPtr;
using engine::ResType;

namespace {

// Requests below often differ in case from these keys. Two sprites name ShopAtlas, which gives the
// atlas its sprite count of 2. The texture has no entry under sprites, so loading it as a sprite
// depends on the lookup going on to the textures section.
const char* kCatalogue = R"({
  "models": {"Soldier_1001": {"clips": [{"name": "idle", "length": 1.0, "loop": true}]},
             "Hero_10001": {"clips": [{"name": "idle", "length": 1.0, "loop": true}]},
             "Car_1": {}},
  "effects": {"Fx_Hit": {"lifetime": 1.0}},
  "panels": {"UISetting": {"layer": "popup"}},
  "prefabs": {"GameManager": {}},
  "atlases": {"ShopAtlas": {}},
  "sprites": {"close_blue": {"width": 120, "height": 100, "atlas": "ShopAtlas"},
              "close_gold": {"width": 130, "height": 110, "atlas": "ShopAtlas"},
              "long_soldier_head1001": {"width": 200, "height": 300}},
  "textures": {"tavern_centrebg_yichui": {"width": 1080, "height": 600}},
  "sounds": {"bgm_battle_attack": {"duration": 3.0}}
})";

class ResLoaderTest : public ::testing::Test {
 protected:
  // The player loop, template registry, manager and catalogue are static and outlive the fixture,
  // so state left by an earlier test must go before this one starts. The catalogue is filled
  // before ResMgr::Init, and ASSERT_TRUE leaves SetUp at once if the text does not parse.
  void SetUp() override {
    engine::PlayerLoop::Reset();
    engine::Prefabs::Clear();
    ResMgr::Reset();
    ASSERT_TRUE(AssetCatalogue::Main().LoadText(kCatalogue));
    ResMgr::Init();
  }
  void TearDown() override {
    engine::PlayerLoop::Reset();
    engine::Prefabs::Clear();
    ResMgr::Reset();
    AssetCatalogue::Main().Clear();
  }
  static void Frame() { engine::PlayerLoop::Step(1.f / 30.f); }
};

TEST_F(ResLoaderTest, SyncLoadsOfEachKind) {
  auto loader = ResLoader::Allocate();
  auto head = loader->LoadSprite("Long_Soldier_Head1001");
  ASSERT_TRUE(head.has_value());
  // The last field is the atlas name, empty because this catalogue entry gives none.
  EXPECT_EQ(*head, (engine::Sprite{"long_soldier_head1001", 200, 300, ""}));
  auto bg = loader->LoadSprite("tavern_centrebg_yichui");  // a texture serves as a sprite
  ASSERT_TRUE(bg.has_value());
  EXPECT_EQ(bg->width, 1080);

  auto atlas = loader->LoadAtlas("shopatlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name(), "ShopAtlas");
  EXPECT_EQ(atlas->spriteCount(), 2);
  ASSERT_TRUE(atlas->GetSprite("CLOSE_GOLD").has_value());
  EXPECT_EQ(atlas->GetSprite("close_gold")->atlas, "ShopAtlas");
  EXPECT_FALSE(atlas->GetSprite("close_purple").has_value());

  auto tpl = loader->LoadPrefab("soldier_1001");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->name(), "Soldier_1001");
  engine::Handle<engine::GameObject> go = engine::Instantiate(*tpl);
  ASSERT_TRUE(go);
  EXPECT_EQ(go->name(), "Soldier_1001(Clone)");
  // A template registered later (the game's own) replaces the plain one.
  engine::Prefabs::Register("Soldier_1001", [](engine::GameObject& root) {
    engine::GameObject::Create("Body", root.transform());
  });
  // The loader already holds this resource, yet it must hand out the newly registered template.
  // The earlier plain one would leave childCount at 0 below.
  auto again = loader->LoadPrefab("soldier_1001");
  ASSERT_NE(again, nullptr);
  auto withBody = engine::Instantiate(*again);
  ASSERT_TRUE(withBody);
  EXPECT_EQ(withBody->transform()->childCount(), 1);

  ResPtr snd = loader->LoadSync("BGM_battle_attack");
  ASSERT_NE(snd, nullptr);
  EXPECT_EQ(snd->kind(), AssetKind::Sound);
  EXPECT_FLOAT_EQ(snd->duration(), 3.f);
  // Six successful load calls give five resources: the head sprite, the texture, the atlas, the
  // soldier and the sound. Loading the soldier again adds nothing, and neither does reading
  // sprites out of the atlas.
  EXPECT_EQ(loader->LoadedCount(), 5u);
}

TEST_F(ResLoaderTest, RegisteredTemplatesAndBuildersAreUsed) {
  int built = 0;
  engine::Prefabs::Register("GameManager", [&](engine::GameObject& root) {
    ++built;
    engine::GameObject::Create("PoolManager", root.transform());
  });
  // The builder adds content to effects that have no template registered under their own name. It
  // receives the catalogue spelling, so a request for fx_hit yields a child called Fx_Hit_part.
  ResMgr::SetTemplateBuilder(AssetKind::Effect,
                             [&](engine::GameObject& root, const std::string& name) {
                               engine::GameObject::Create(name + "_part", root.transform());
                             });
  auto loader = ResLoader::Allocate();
  auto gm = loader->LoadPrefab("gamemanager");
  ASSERT_NE(gm, nullptr);
  auto host = engine::Instantiate(*gm);
  ASSERT_TRUE(host);
  // One load plus one Instantiate must run the template function once in total.
  EXPECT_EQ(built, 1);
  EXPECT_EQ(host->transform()->childCount(), 1);
  auto fx = loader->LoadPrefab("fx_hit");
  ASSERT_NE(fx, nullptr);
  auto fxo = engine::Instantiate(*fx);
  ASSERT_TRUE(fxo);
  ASSERT_EQ(fxo->transform()->childCount(), 1);
  EXPECT_EQ(fxo->transform()->GetChild(0)->gameObject()->name(), "Fx_Hit_part");
}

TEST_F(ResLoaderTest, UnknownNamesGiveEmptyResults) {
  auto loader = ResLoader::Allocate();
  EXPECT_EQ(loader->LoadPrefab("NoSuchModel"), nullptr);
  EXPECT_FALSE(loader->LoadSprite("no_sprite").has_value());
  EXPECT_FALSE(loader->LoadSprite("Soldier_1001").has_value());  // a model is not a sprite
  EXPECT_EQ(loader->LoadAtlas("close_blue"), nullptr);           // a sprite is not an atlas
  EXPECT_EQ(loader->LoadSync(""), nullptr);
  // A failed lookup takes no reference, neither in the loader nor in the manager.
  EXPECT_EQ(loader->LoadedCount(), 0u);
  EXPECT_EQ(ResMgr::LoadedCount(), 0u);

  std::vector<std::string> order;
  loader->Add2Load("ghost", [&](bool ok, const ResPtr& r) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(r, nullptr);
    order.push_back("ghost");
  });
  bool done = false;
  loader->LoadAsync([&] { done = true; });
  Frame();
  EXPECT_EQ(order, std::vector<std::string>{"ghost"});  // a failure still reports
  EXPECT_TRUE(done);
}

TEST_F(ResLoaderTest, QueuedLoadsReportOnLaterFramesInOrder) {
  // One load per frame makes the order and the frame of each callback predictable.
  ResMgr::SetAsyncLoadsPerFrame(1);
  auto loader = ResLoader::Allocate();
  std::vector<std::string> order;
  // Builds a callback that records its tag with the outcome. The tag is captured by value because
  // the inner lambda outlives this call; order is captured by reference and must outlive the
  // queue.
  auto note = [&](const char* tag) {
    return [&order, tag](bool ok, const ResPtr& r) {
      order.push_back(std::string(tag) + (ok && r ? ":ok" : ":fail"));
    };
  };
  loader->Add2Load("Soldier_1001", note("a"), ResType::Template);
  loader->Add2Load("Hero_10001", note("b"), ResType::Template);
  loader->Add2Load("bgm_battle_attack", note("c"));
  int batches = 0;
  Frame();
  EXPECT_TRUE(order.empty());  // nothing starts before LoadAsync
  loader->LoadAsync([&] { ++batches; });
  EXPECT_TRUE(order.empty());  // nor during it
  EXPECT_TRUE(loader->IsLoading());
  Frame();
  EXPECT_EQ(order, std::vector<std::string>{"a:ok"});
  // Frame 1 delivered a. With d queued behind b and c, frames 2 and 3 deliver those two and frame
  // 4 delivers d, so the batch listener must stay silent until frame 4 and then run once.
  loader->Add2Load("Car_1", note("d"));  // joins the running batch
  Frame();
  Frame();
  EXPECT_EQ(batches, 0);
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"a:ok", "b:ok", "c:ok", "d:ok"}));
  EXPECT_EQ(batches, 1);
  EXPECT_FALSE(loader->IsLoading());

  // Already loaded by this loader: reported at once, during the call.
  bool atOnce = false;
  // The lower-case request must match the Hero_10001 loaded above, which is why it needs no
  // LoadAsync and leaves PendingCount at 0.
  loader->Add2Load("hero_10001", [&](bool ok, const ResPtr& r) {
    atOnce = ok && r && r->name() == "Hero_10001";
  });
  EXPECT_TRUE(atOnce);
  EXPECT_EQ(loader->PendingCount(), 0u);
  bool listener = false;
  loader->LoadAsync([&] { listener = true; });
  EXPECT_TRUE(listener);  // nothing queued: at once
}

TEST_F(ResLoaderTest, ReleaseCountsAcrossLoaders) {
  auto a = ResLoader::Allocate();
  auto b = ResLoader::Allocate();
  a->LoadAtlas("ShopAtlas");
  a->LoadAtlas("shopatlas");  // one loader holds one reference
  EXPECT_EQ(ResMgr::RefCount("ShopAtlas"), 1);
  b->LoadAtlas("ShopAtlas");
  b->LoadPrefab("Soldier_1001");
  // One reference from a and one from b make 2, although a asked for the atlas twice.
  EXPECT_EQ(ResMgr::RefCount("shopatlas"), 2);
  EXPECT_EQ(ResMgr::RefCount("Soldier_1001"), 1);
  EXPECT_EQ(ResMgr::LoadedCount(), 2u);

  // Recycling gives back the reference of a only, so the count goes from 2 to 1 and the atlas
  // stays loaded for b.
  a->Recycle2Cache();
  EXPECT_EQ(a->LoadedCount(), 0u);
  EXPECT_EQ(ResMgr::RefCount("ShopAtlas"), 1);
  b.reset();  // destroying a loader releases too
  EXPECT_EQ(ResMgr::RefCount("ShopAtlas"), 0);
  EXPECT_EQ(ResMgr::RefCount("Soldier_1001"), 0);
  EXPECT_EQ(ResMgr::LoadedCount(), 0u);
  // A recycled loader can load again.
  EXPECT_TRUE(a->LoadSprite("close_blue").has_value());
  EXPECT_EQ(ResMgr::RefCount("close_blue"), 1);
}

TEST_F(ResLoaderTest, RecycledOrDestroyedLoaderDropsItsQueue) {
  auto loader = ResLoader::Allocate();
  int calls = 0;
  loader->Add2Load("Soldier_1001", [&](bool, const ResPtr&) { ++calls; });
  loader->LoadAsync([&] { ++calls; });
  // Recycling comes before the first frame, so neither the load callback nor the batch listener
  // may run.
  loader->Recycle2Cache();
  Frame();
  EXPECT_EQ(calls, 0);

  // A callback that destroys its own loader ends the batch safely.
  std::unique_ptr<ResLoader> owned = ResLoader::Allocate();
  // The lambda holds owned by reference, so reset destroys the loader while that loader is still
  // delivering this callback. The second load and the batch listener must then be dropped, which
  // leaves calls at 1.
  owned->Add2Load("Soldier_1001", [&](bool, const ResPtr&) {
    ++calls;
    owned.reset();
  });
  owned->Add2Load("Hero_10001", [&](bool, const ResPtr&) { ++calls; });
  owned->LoadAsync([&] { ++calls; });
  Frame();
  // A second frame gives a leftover queue entry another chance to show itself.
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ResMgr::RefCount("Soldier_1001"), 0);
}

}  // namespace

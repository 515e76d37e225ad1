/*
 * Loads a JSON catalogue and checks that instantiating its models, effects and prefabs yields the
 * components, children and field values it describes. SetUp registers the component classes before
 * the load, because a class's check can refuse a model while the catalogue is read. Instantiate
 * then builds a copy, and the registered filler sets the component's fields before Awake runs.
 * Problems arrive by two routes: refusals at load go to the list passed to LoadText, while faults
 * found when a copy is built are logged as errors. The registry and the main catalogue are shared
 * by the process, so TearDown empties them again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/physics/Collider.h"
#include "engine/player/Player.h"
#include "engine/render/Renderer.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/ResLoader.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/script/PlayerLoop.h"
#include "engine/ui/TextMesh.h"

using namespace engine;

namespace {

// A view class as the game registers one: its fields come from the template.
struct UnitView : Cloneable<UnitView, MonoBehaviour> {
  // Filled from a child path in the template; stays empty when the path leads nowhere.
  Handle<GameObject> vehicle;
  // Holds one entry per listed path, empty ones included, so the indexes match the template's
  // list.
  std::vector<Handle<Transform>> anchors;
  bool shown = false;
  float speed = 0;
  // What Awake saw: the fields are set before the copy wakes.
  bool vehicleAtAwake = false;
  // A filler that ran after Awake would leave this flag false.
  void Awake() override { vehicleAtAwake = static_cast<bool>(vehicle); }
};

// Without fields to fill, these two are registered by name alone, with no filler or check.
struct HostPart : Cloneable<HostPart, MonoBehaviour> {};
struct PoolPart : Cloneable<PoolPart, MonoBehaviour> {};

// Some entries are wrong on purpose. "Unfit" carries UnitView but has no "die" clip, so the class
// check refuses it at load, and "Nobody" is a class that SetUp does not register. Paths such as
// "Moto/Seat" are relative to the object that carries the component.
constexpr const char* kCatalogue = R"({
  "models": {
    "moto": {"clips": [{"name": "idle", "length": 1, "loop": true},
                       {"name": "jump", "length": 0.5, "events": [{"name": "end", "time": 0.5}]}]},
    "Soldier_A": {
      "clips": [{"name": "idle", "length": 1, "loop": true},
                {"name": "die", "length": 1, "events": [{"name": "end", "time": 1}]}],
      "size": [1, 2, 1],
      "collider": {"type": "box", "center": [0, 1, 0], "size": [1, 2, 1]},
      "components": [{"class": "UnitView", "fields": {
          "vehicle": "Moto", "anchors": [null, "Gun", "Foot", "Moto/Seat"], "shown": true,
          "speed": 2.5}}],
      "children": {
        "Gun": {"position": [0, 1.2, 0.6]},
        "Foot": {},
        "People_Shadow": {"scale": 2},
        "Moto": {"active": false, "animator": "moto", "children": {"Seat": {"position": [0, 1, 0]}}},
        "Plate": {"text": {"text": "01", "fontSize": 24, "anchor": "LowerCenter"}}
      }
    },
    "Unfit": {"clips": [{"name": "idle", "length": 1}],
              "components": [{"class": "UnitView"}]}
  },
  "effects": {
    "fx_hit": {"lifetime": 1.5, "renderer": {"shader": "Custom/Clip"},
               "children": {"Sparks": {"particles": "fx_spark"}}},
    "fx_spark": {"lifetime": 0.5}
  },
  "prefabs": {
    "GameManager": {"components": [{"class": "HostPart"}, {"class": "PoolPart"},
                                   {"class": "Nobody"}]}
  }
})";

class CatalogueTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Player::Reset();
    // The first callback copies template fields into a component of a new copy; the second runs at
    // load and returns a message to refuse the asset, or nullopt to accept it.
    ComponentRegistry::Register<UnitView>(
        "UnitView",
        [](UnitView& v, const TemplateFields& f) {
          v.vehicle = Handle<GameObject>(f.Object("vehicle"));
          // A null or unresolved path comes through as a null Transform and is still appended,
          // which keeps the positions of the later anchors.
          for (Transform* t : f.Transforms("anchors")) v.anchors.emplace_back(t);
          v.shown = f.Bool("shown");
          v.speed = f.Number("speed");
        },
        [](const TemplateCheck& t) -> std::optional<std::string> {
          // The model is tested for null first because the class may also sit on a prefab, as in
          // the last test, where no clips are required.
          if (t.model && !t.model->FindClip("die")) return "a unit needs a \"die\" clip";
          return std::nullopt;
        });
    ComponentRegistry::Register<HostPart>("HostPart");
    ComponentRegistry::Register<PoolPart>("PoolPart");
    token_ = Application::AddLogMessageReceived(
        [this](const std::string& m, const std::string&, LogType t) {
          // Lower log levels are dropped, so a test that expects no errors is not upset by them.
          if (t == LogType::Error) errors_.push_back(m);
        });
    // The result is left unchecked because "Unfit" is refused here; the other entries stay usable,
    // and the refusal is kept in loadErrors_.
    AssetCatalogue::Main().LoadText(kCatalogue, &loadErrors_);
    // Forgets what was logged during the load, so errors_ holds just what the test itself causes.
    errors_.clear();
  }
  void TearDown() override {
    ComponentRegistry::Unregister("UnitView");
    ComponentRegistry::Unregister("HostPart");
    ComponentRegistry::Unregister("PoolPart");
    AssetCatalogue::Main().Clear();
    ResMgr::Reset();
    Player::Reset();
  }
  // Matches a fragment in any collected message, so tests need not repeat the full wording.
  bool Logged(const std::string& part) const {
    for (const auto& e : errors_)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  EventToken token_ = 0;
  std::vector<std::string> errors_;
  // Kept apart from errors_, so the refusal of "Unfit" does not break tests that expect errors_ to
  // be empty.
  std::vector<std::string> loadErrors_;
};

TEST_F(CatalogueTemplatesTest, ModelCarriesAnimatorChildrenColliderSizeAndView) {
  // Asked for in lower case: the lookup ignores case, and the copy takes the catalogue's spelling
  // plus "(Clone)".
  Handle<GameObject> unit = Instantiate("soldier_a");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->name(), "Soldier_A(Clone)");

  auto* anim = unit->GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->currentStateName(), "idle");
  ASSERT_NE(anim->runtimeAnimatorController(), nullptr);
  // The controller's FindClip gives an index, and 0 is a valid one.
  EXPECT_GE(anim->runtimeAnimatorController()->FindClip("die"), 0);

  auto* box = unit->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size, Vector3(1, 2, 1));
  auto* body = unit->GetComponent<Renderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bounds().size(), Vector3(1, 2, 1));
  // The size grows upwards from the origin: 2 high with its bottom at 0, so the model stands on
  // its position.
  EXPECT_EQ(body->bounds().min().y, 0.f);

  Transform* gun = unit->transform()->Find("Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->localPosition(), Vector3(0, 1.2f, 0.6f));
  ASSERT_NE(unit->transform()->Find("People_Shadow"), nullptr);
  // A single number for the scale applies to all three axes.
  EXPECT_EQ(unit->transform()->Find("People_Shadow")->localScale(), Vector3(2, 2, 2));

  // The vehicle is hidden and plays its own model's clips.
  Transform* moto = unit->transform()->Find("Moto");
  // The child is inactive, so this also relies on Find returning inactive children.
  ASSERT_NE(moto, nullptr);
  EXPECT_FALSE(moto->gameObject()->activeSelf());
  auto* motoAnim = moto->gameObject()->GetComponent<Animator>();
  ASSERT_NE(motoAnim, nullptr);
  EXPECT_EQ(motoAnim->runtimeAnimatorController()->name(), "moto");

  auto* label = unit->transform()->Find("Plate")->gameObject()->GetComponent<TextMesh>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "01");
  EXPECT_EQ(label->fontSize, 24);
  EXPECT_EQ(label->anchor, TextAnchor::LowerCenter);

  auto* view = unit->GetComponent<UnitView>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->vehicleAtAwake);
  EXPECT_EQ(view->vehicle.Get(), moto->gameObject());
  // The leading null in the template still takes a place, hence four entries with the first one
  // empty.
  ASSERT_EQ(view->anchors.size(), 4u);
  EXPECT_FALSE(view->anchors[0]);
  EXPECT_EQ(view->anchors[1].Get(), gun);
  // A slash goes down one level, here into the inactive vehicle.
  EXPECT_EQ(view->anchors[3].Get(), unit->transform()->Find("Moto/Seat"));
  EXPECT_TRUE(view->shown);
  EXPECT_FLOAT_EQ(view->speed, 2.5f);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(CatalogueTemplatesTest, CopyOfAnInstanceCarriesTheViewWithItsOwnChildren) {
  Handle<GameObject> unit = Instantiate("Soldier_A");
  ASSERT_TRUE(unit);
  Handle<GameObject> copy = Instantiate(unit.Get());
  ASSERT_TRUE(copy);
  auto* view = copy->GetComponent<UnitView>();
  ASSERT_NE(view, nullptr);
  // References inside the copied tree must move over to the copy's own children. Had they been
  // kept as they were, they would still point into the first unit and this would fail.
  EXPECT_EQ(view->vehicle.Get(), copy->transform()->Find("Moto")->gameObject());
  EXPECT_EQ(view->anchors[1].Get(), copy->transform()->Find("Gun"));
  EXPECT_NE(copy->GetComponent<Animator>(), nullptr);
  EXPECT_NE(copy->GetComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(CatalogueTemplatesTest, EffectCarriesParticlesAndAMaterialOfItsOwn) {
  Handle<GameObject> fx = Instantiate("FX_HIT");
  ASSERT_TRUE(fx);
  auto* ps = fx->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  // The effect's lifetime becomes the duration of its particle system.
  EXPECT_FLOAT_EQ(ps->main.duration, 1.5f);
  // It plays straight after Instantiate, without a call to Play.
  EXPECT_TRUE(ps->isPlaying());
  auto* sparks = fx->transform()->Find("Sparks")->gameObject()->GetComponent<ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  // The child names another effect in "particles" and takes that one's lifetime, not its parent's
  // 1.5.
  EXPECT_FLOAT_EQ(sparks->main.duration, 0.5f);

  auto* r = fx->GetComponent<ParticleSystemRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->sharedMaterial()->shader->name(), "Custom/Clip");
  // Writing through material() changes a material private to this renderer; the shared one must
  // stay untouched, or the value would show up on other copies.
  r->material()->SetVector("_Area", {-1, -2, 1, 2});
  EXPECT_EQ(r->material()->GetVector("_Area"), Vector4(-1, -2, 1, 2));
  EXPECT_FALSE(r->sharedMaterial()->HasProperty("_Area"));
  // Another copy of the effect has a clean material.
  Handle<GameObject> other = Instantiate("fx_hit");
  EXPECT_FALSE(other->GetComponent<ParticleSystemRenderer>()->material()->HasProperty("_Area"));
}

TEST_F(CatalogueTemplatesTest, PlainTemplateCarriesItsComponentsAndReportsUnregisteredOnes) {
  // Loaded the way the start-up loads it.
  auto loader = ResLoader::Allocate();
  auto tpl = loader->LoadPrefab("GameManager");
  ASSERT_NE(tpl, nullptr);
  Handle<GameObject> host = Instantiate(*tpl);
  ASSERT_TRUE(host);
  // One unregistered class is reported but does not stop the components listed beside it.
  EXPECT_NE(host->GetComponent<HostPart>(), nullptr);
  EXPECT_NE(host->GetComponent<PoolPart>(), nullptr);
  EXPECT_TRUE(Logged("GameManager") && Logged("'Nobody' is not registered"));
  EXPECT_EQ(AssetCatalogue::Main().UnregisteredClasses(),
            std::vector<std::string>{"GameManager: Nobody"});
}

TEST_F(CatalogueTemplatesTest, ClassCheckRefusesAnUnfitModelAtLoad) {
  // Exactly one message means the rest of the catalogue loaded without complaint.
  ASSERT_EQ(loadErrors_.size(), 1u);
  EXPECT_NE(loadErrors_[0].find("model \"Unfit\""), std::string::npos) << loadErrors_[0];
  EXPECT_NE(loadErrors_[0].find("\"die\" clip"), std::string::npos) << loadErrors_[0];
  EXPECT_EQ(AssetCatalogue::Main().FindModel("Unfit"), nullptr);
  // A refused model is left out of the catalogue altogether, so asking for it gives an empty
  // handle.
  EXPECT_FALSE(Instantiate("Unfit"));
  EXPECT_NE(AssetCatalogue::Main().FindModel("Soldier_A"), nullptr);
}

TEST_F(CatalogueTemplatesTest, MalformedTreesAreErrorsNamingTheAsset) {
  struct Case {
    const char* json;
    // A fragment that the first reported message must contain.
    const char* error;
  };
  // Each entry breaks one rule of the format. In the field case the class "X" is not registered
  // either, yet the load already fails on the shape of the value.
  const Case cases[] = {
      {R"({"prefabs": {"P": {"chidren": {}}}})", "prefab \"P\": unknown key \"chidren\""},
      {R"({"prefabs": {"P": {"collider": {"type": "cone"}}}})", "unknown type \"cone\""},
      {R"({"prefabs": {"P": {"children": {"A": {"animator": "ghost"}}}}})",
       "\"animator\" names \"ghost\", which is not a model"},
      {R"({"prefabs": {"P": {"children": {"A": {"position": [1, 2]}}}}})",
       "child \"A\" \"position\" is not a list of three numbers"},
      {R"({"prefabs": {"P": {"components": [{"class": "X", "fields": {"f": {"a": 1}}}]}}})",
       "field \"f\" is not a number"},
      {R"({"models": {"M": {"size": [1, -1, 1]}}})", "\"size\" must not be negative"},
  };
  for (const Case& c : cases) {
    // A catalogue of its own for each case keeps the broken assets out of the main one.
    AssetCatalogue cat;
    std::vector<std::string> errors;
    EXPECT_FALSE(cat.LoadText(c.json, &errors)) << c.json;
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST_F(CatalogueTemplatesTest, WrongFieldTypesAndPathsAreReported) {
  // This JSON is well formed, so the faults surface only when the component is filled: a bad value
  // is logged and the field is left empty or false.
  AssetCatalogue::Main().LoadText(R"({"prefabs": {"P": {"components": [{"class": "UnitView",
      "fields": {"vehicle": "Nowhere", "shown": 1, "anchors": ["Nowhere"]}}]}}})");
  Handle<GameObject> p = Instantiate("P");
  ASSERT_TRUE(p);
  auto* view = p->GetComponent<UnitView>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->vehicle);
  // The number 1 is not accepted as true.
  EXPECT_FALSE(view->shown);
  ASSERT_EQ(view->anchors.size(), 1u);
  EXPECT_FALSE(view->anchors[0]);
  EXPECT_TRUE(Logged("field \"vehicle\": no object at \"Nowhere\""));
  EXPECT_TRUE(Logged("field \"shown\": is a number, not true or false"));
}

}  // namespace

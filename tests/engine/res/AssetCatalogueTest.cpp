/*
 * Feeds JSON texts and files to the asset catalogue, then checks which entries lookups return and
 * which faults are reported. Input goes in through LoadText or LoadFile, faults are collected as
 * messages, and the Find methods show what survived. A false result does not by itself mean an
 * empty catalogue: a faulty entry is left out or falls back to defaults while its neighbours stay,
 * whereas text that cannot be parsed leaves nothing. The model check and the Main catalogue are
 * shared by the whole process, so the tests that change them also set them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/res/AssetCatalogue.h"

using engine::AnimConditionKind;
using engine::AssetCatalogue;
using engine::AssetKind;
using engine::Color;
using engine::EffectAsset;
using engine::EffectShape;
using engine::ModelAsset;
using engine::ModelShape;

namespace {

// Valid input used by several tests, whose irregular spots matter: the events of "attack" are out
// of time order, "close_blue" spells its atlas in lower case, and "car_plain" has neither a
// controller nor a "die" clip. Tidying any of these would take the ground from under an
// expectation below.
const char* kGood = R"({
  "models": {
    "Soldier_1001": {
      "clips": [
        {"name": "idle", "length": 1.0, "loop": true, "events": []},
        {"name": "attack", "length": 0.8, "loop": false,
         "events": [{"name": "end", "time": 0.8}, {"name": "start", "time": 0.0},
                    {"name": "damage", "time": 0.35}]},
        {"name": "die", "length": 1.0, "events": [{"name": "end", "time": 1.0}]}
      ],
      "controller": {
        "default": "idle",
        "parameters": [{"name": "Attack", "type": "trigger"},
                       {"name": "Speed", "type": "float", "default": 0.5},
                       {"name": "Dead", "type": "bool", "default": false}],
        "states": [{"name": "idle", "clip": "idle"}, {"name": "attack", "clip": "attack", "speed": 1.5},
                   {"name": "die", "clip": "die"}],
        "transitions": [{"from": "any", "to": "attack", "trigger": "Attack"},
                        {"from": "attack", "to": "idle", "exitTime": 1.0},
                        {"from": "idle", "to": "die", "bool": "Dead", "value": true},
                        {"from": "idle", "to": "attack", "float": "Speed", "greater": 0.1}]
      }
    },
    "car_plain": {"clips": [{"name": "run", "length": 0.6, "loop": true}, {"name": "stop", "length": 0.2}]}
  },
  "effects": {"Fx_Hit": {"lifetime": 1.0, "loop": false}, "Fx_Aura": {"loop": true}},
  "panels": {"UIMain": {"layer": "common"}, "UISetting": {"layer": "popup"}},
  "prefabs": {"GameManager": {}},
  "atlases": {"Common": {}, "ShopAtlas": {}},
  "sprites": {"icon_cash": {"width": 64, "height": 64, "atlas": "Common"},
              "close_blue": {"width": 120, "height": 100, "atlas": "shopatlas"},
              "long_soldier_head1001": {"width": 200, "height": 300}},
  "textures": {"Bg_Map": {"width": 1080, "height": 1920}},
  "sounds": {"bgm": {"duration": 60.0}, "button": {"duration": 0.2}}
})";

// Lookups use a different case from the JSON on purpose, while the expected names keep the JSON's
// spelling: the key is compared without case, the stored name is left as written.
TEST(AssetCatalogue, LoadsEveryKindCaseInsensitively) {
  AssetCatalogue c;
  std::vector<std::string> errors;
  // The message falls back to an empty text because a failed load that reported nothing would have
  // no errors[0] to show.
  ASSERT_TRUE(c.LoadText(kGood, &errors)) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(c.IsLoaded());

  const auto* m = c.FindModel("soldier_1001");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "Soldier_1001");
  ASSERT_EQ(m->clips.size(), 3u);
  const auto* attack = m->FindClip("ATTACK");
  ASSERT_NE(attack, nullptr);
  EXPECT_FLOAT_EQ(attack->length, 0.8f);
  EXPECT_FALSE(attack->loop);
  ASSERT_EQ(attack->events.size(), 3u);  // sorted by time
  // The JSON lists the times as 0.8, 0.0, 0.35; after loading they must read 0.0, 0.35, 0.8, so
  // the order is end, start, damage before and start, damage, end after.
  EXPECT_EQ(attack->events[0].name, "start");
  EXPECT_EQ(attack->events[1].name, "damage");
  EXPECT_FLOAT_EQ(attack->events[1].time, 0.35f);
  EXPECT_EQ(attack->events[2].name, "end");

  const auto& ctl = m->controller;
  EXPECT_EQ(ctl.defaultState, "idle");
  ASSERT_EQ(ctl.parameters.size(), 3u);
  EXPECT_FLOAT_EQ(ctl.FindParameter("Speed")->defaultValue, 0.5f);
  EXPECT_FLOAT_EQ(ctl.FindState("attack")->speed, 1.5f);
  // Transitions keep the order of the JSON, which is what lets the checks below use fixed indexes.
  // The key that is present decides the condition: "trigger", "exitTime", "bool" with "value", or
  // "float" with "greater".
  ASSERT_EQ(ctl.transitions.size(), 4u);
  // "any" is kept as a literal source name although no state is called that, so it has to be
  // exempt from the rule that transitions name existing states.
  EXPECT_EQ(ctl.transitions[0].from, "any");
  EXPECT_EQ(ctl.transitions[0].condition, AnimConditionKind::Trigger);
  EXPECT_EQ(ctl.transitions[0].parameter, "Attack");
  EXPECT_EQ(ctl.transitions[1].condition, AnimConditionKind::ExitTime);
  EXPECT_FLOAT_EQ(ctl.transitions[1].exitTime, 1.0f);
  EXPECT_EQ(ctl.transitions[2].condition, AnimConditionKind::Bool);
  EXPECT_TRUE(ctl.transitions[2].boolValue);
  EXPECT_EQ(ctl.transitions[3].condition, AnimConditionKind::Greater);
  EXPECT_FLOAT_EQ(ctl.transitions[3].threshold, 0.1f);

  // Without a controller: one state per clip, the first clip first.
  const auto* car = c.FindModel("CAR_PLAIN");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->controller.defaultState, "run");
  EXPECT_EQ(car->controller.states.size(), 2u);

  EXPECT_FLOAT_EQ(c.FindEffect("fx_hit")->lifetime, 1.0f);
  EXPECT_TRUE(c.FindEffect("Fx_Aura")->loop);
  EXPECT_EQ(c.FindPanel("uisetting")->layer, "popup");
  EXPECT_NE(c.FindPrefab("gamemanager"), nullptr);
  EXPECT_EQ(c.FindSprite("ICON_CASH")->width, 64);
  EXPECT_EQ(c.FindSprite("close_blue")->atlas, "ShopAtlas");  // the atlas's own spelling
  // The atlas entry in the JSON is an empty object, so this list can come only from the sprites
  // that name the atlas. "icon_cash" names Common and "long_soldier_head1001" names none, which
  // leaves one.
  EXPECT_EQ(c.FindAtlas("shopatlas")->sprites, std::vector<std::string>{"close_blue"});
  EXPECT_EQ(c.FindTexture("bg_map")->height, 1920);
  EXPECT_FLOAT_EQ(c.FindSound("BGM")->duration, 60.f);
  EXPECT_EQ(c.FindSound("nope"), nullptr);
  EXPECT_EQ(c.Names(AssetKind::Sound), (std::vector<std::string>{"bgm", "button"}));
  // Goes the other way from the Find methods: from a name to the kinds that hold it, here a single
  // one.
  EXPECT_EQ(c.KindsOf("ShopAtlas"), std::vector<AssetKind>{AssetKind::Atlas});
  EXPECT_EQ(c.CanonicalName(AssetKind::Panel, "uimain"), "UIMain");
}

// Each entry breaks a rule, and loading has to go on past every one of them to report the rest.
TEST(AssetCatalogue, ValidationNamesEachFaultyAsset) {
  // In "m_evt" the event at 0.9 lies past the clip's length of 0.8, while the one at 0.0 is fine.
  // In "m_dup" the names "run" and "RUN" collide because names are compared without case.
  const char* bad = R"({
    "models": {
      "m_len": {"clips": [{"name": "idle", "length": 0}]},
      "m_evt": {"clips": [{"name": "attack", "length": 0.8,
                           "events": [{"name": "damage", "time": 0.9}, {"name": "start", "time": 0.0}]}]},
      "m_dup": {"clips": [{"name": "run", "length": 1}, {"name": "RUN", "length": 1}]},
      "m_state": {"clips": [{"name": "idle", "length": 1}],
                  "controller": {"states": [{"name": "idle"}, {"name": "fly", "clip": "fly"}],
                                 "transitions": [{"from": "idle", "to": "ghost", "exitTime": 1},
                                                 {"from": "idle", "to": "idle", "trigger": "Nope"},
                                                 {"from": "idle", "to": "idle"}],
                                 "default": "ghost"}}
    },
    "effects": {"fx_neg": {"lifetime": -1}},
    "panels": {"p_nolayer": {}},
    "sprites": {"s_size": {"width": 0, "height": 10}, "s_atlas": {"width": 1, "height": 1, "atlas": "Nowhere"}},
    "sounds": {"snd_zero": {"duration": 0}, "snd_text": {"duration": "long"}},
    "bogus": {}
  })";
  AssetCatalogue c;
  std::vector<std::string> errors;
  EXPECT_FALSE(c.LoadText(bad, &errors));
  // Both words must occur in the same message, so a fault reported under another asset's name does
  // not count.
  auto mentions = [&](const std::string& a, const std::string& b) {
    for (const auto& e : errors) {
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(mentions("m_len", "length"));
  EXPECT_TRUE(mentions("m_evt", "damage"));
  EXPECT_TRUE(mentions("m_dup", "twice"));
  EXPECT_TRUE(mentions("m_state", "fly"));
  // Two places in "m_state" refer to "ghost", a transition target and the default state, and this
  // line is satisfied by either. The total below is what notices if one of them goes unreported.
  EXPECT_TRUE(mentions("m_state", "ghost"));
  EXPECT_TRUE(mentions("m_state", "Nope"));
  EXPECT_TRUE(mentions("m_state", "exactly one condition"));
  EXPECT_TRUE(mentions("fx_neg", "lifetime"));
  EXPECT_TRUE(mentions("p_nolayer", "layer"));
  EXPECT_TRUE(mentions("s_size", "width"));
  EXPECT_TRUE(mentions("s_atlas", "Nowhere"));
  EXPECT_TRUE(mentions("snd_zero", "duration"));
  EXPECT_TRUE(mentions("snd_text", "duration"));
  // The exact total catches what the searches above cannot: a fault reported twice, or an extra
  // message about an entry that is in order.
  EXPECT_EQ(errors.size(), 14u);

  // The sound parts are kept: the good event, the clips, the states that stand.
  const auto* evt = c.FindModel("m_evt");
  ASSERT_NE(evt, nullptr);
  ASSERT_EQ(evt->clips[0].events.size(), 1u);
  EXPECT_EQ(evt->clips[0].events[0].name, "start");
  // Of two clips whose names differ only in case, one is kept and the model stays usable.
  EXPECT_EQ(c.FindModel("m_dup")->clips.size(), 1u);
  const auto& ctl = c.FindModel("m_state")->controller;
  EXPECT_EQ(ctl.states.size(), 1u);
  // The default named in the JSON does not exist, so the surviving state "idle" takes its place.
  // That state has no "clip" key, which is accepted.
  EXPECT_EQ(ctl.defaultState, "idle");
  // All three transitions go: one has an unknown target, one an unknown parameter, and one no
  // condition at all.
  EXPECT_TRUE(ctl.transitions.empty());
  EXPECT_EQ(c.FindSound("snd_zero"), nullptr);
  // An unknown atlas costs the sprite only its link, unlike a zero duration, which costs the sound
  // its whole entry.
  EXPECT_NE(c.FindSprite("s_atlas"), nullptr);
}

// The game's check on models: a model it refuses is reported and left out, the others stay.
TEST(AssetCatalogue, DrawingLooksAreReadAndFaultyOnesKeepTheDefaults) {
  AssetCatalogue c;
  std::vector<std::string> errors;
  EXPECT_FALSE(c.LoadText(R"({
    "models": {
      "unit": {"shape": "capsule", "color": [0.9, 0.2, 0.1], "label": "GUN"},
      "glass": {"shape": "sphere", "color": [0, 0, 1, 0.5]},
      "plain": {},
      "blob": {"shape": "cone", "color": [2, 0, 0]}
    },
    "effects": {
      "shot": {"lifetime": 3, "shape": "ball", "color": [1, 1, 0], "radius": 0.25},
      "bad": {"lifetime": 1, "shape": "spiral", "color": [1, 1], "radius": -1}
    }
  })",
                          &errors));
  const ModelAsset* unit = c.FindModel("unit");
  EXPECT_EQ(unit->shape, ModelShape::Capsule);
  // Three colour components are enough; alpha is then 1. "glass" below gives a fourth and gets
  // 0.5.
  EXPECT_EQ(unit->color, Color(0.9f, 0.2f, 0.1f, 1.f));
  EXPECT_EQ(unit->label, "GUN");
  EXPECT_EQ(c.FindModel("glass")->color.a, 0.5f);
  EXPECT_EQ(c.FindModel("glass")->shape, ModelShape::Sphere);
  // A default-constructed model supplies the expected colour, so the test follows the default if
  // it changes. The shape is compared with Box directly.
  const ModelAsset defaults;
  // A model that says nothing about its look and one whose look is faulty must end up the same.
  for (const char* name : {"plain", "blob"}) {
    SCOPED_TRACE(name);
    const ModelAsset* m = c.FindModel(name);
    ASSERT_NE(m, nullptr);  // a faulty look keeps the model
    EXPECT_EQ(m->shape, ModelShape::Box);
    EXPECT_EQ(m->color, defaults.color);
    EXPECT_TRUE(m->label.empty());
  }
  const EffectAsset* shot = c.FindEffect("shot");
  EXPECT_EQ(shot->shape, EffectShape::Ball);
  EXPECT_FLOAT_EQ(shot->radius, 0.25f);
  const EffectAsset* bad = c.FindEffect("bad");
  ASSERT_NE(bad, nullptr);
  // The faulty effect also stays, with Burst and radius 1 in place of "spiral" and -1.
  EXPECT_EQ(bad->shape, EffectShape::Burst);
  EXPECT_FLOAT_EQ(bad->radius, 1.f);
  // Two errors come from "blob" (shape, and a component of 2) and three from "bad" (shape, two
  // components instead of three, radius), so faults in one entry are reported separately.
  ASSERT_EQ(errors.size(), 5u);
  // The colour faults are searched for together with the quoted asset name, since "color" alone
  // would match either asset's message.
  for (const char* want : {"cone", "blob\": \"color", "spiral", "bad\": \"color", "radius"}) {
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(want) != std::string::npos;
    })) << want;
  }
}

TEST(AssetCatalogue, AModelCheckLeavesOutTheModelsItRefuses) {
  // The check is static and applies to every catalogue loaded afterwards. An empty optional
  // accepts the model; a text refuses it and becomes part of the error.
  AssetCatalogue::SetModelCheck([](const engine::ModelAsset& m) -> std::optional<std::string> {
    if (m.FindClip("die")) return std::nullopt;
    return "no dying";
  });
  AssetCatalogue c;
  std::vector<std::string> errors;
  // The JSON that loads without errors elsewhere now fails, because "car_plain" has only "run" and
  // "stop".
  EXPECT_FALSE(c.LoadText(kGood, &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("car_plain"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no dying"), std::string::npos) << errors[0];
  EXPECT_EQ(c.FindModel("car_plain"), nullptr);
  EXPECT_NE(c.FindModel("Soldier_1001"), nullptr);
  EXPECT_NE(c.FindSound("bgm"), nullptr);

  // An empty function removes the check. Left in place, it would make later loads in the same
  // process refuse models without a "die" clip.
  AssetCatalogue::SetModelCheck({});
  EXPECT_TRUE(c.LoadText(kGood));
  EXPECT_NE(c.FindModel("car_plain"), nullptr);
}

TEST(AssetCatalogue, UnreadableInputLeavesAnEmptyCatalogue) {
  AssetCatalogue c;
  // The catalogue is filled first so that the failed load below has something to discard; old
  // entries must not outlive it.
  ASSERT_TRUE(c.LoadText(kGood));
  std::vector<std::string> errors;
  EXPECT_FALSE(c.LoadText("[1, 2", &errors));
  EXPECT_FALSE(c.IsLoaded());
  EXPECT_EQ(c.FindModel("Soldier_1001"), nullptr);
  // Valid JSON is not enough: the root must be an object, and so must the "models" section.
  EXPECT_FALSE(c.LoadText("[]"));
  EXPECT_FALSE(c.LoadText(R"({"models": []})"));
  EXPECT_FALSE(c.LoadFile("/nonexistent/assets.json"));
  // An object without sections is a valid, empty catalogue, and errors from the loads before it do
  // not carry over.
  EXPECT_TRUE(c.LoadText("{}"));
}

TEST(AssetCatalogue, ShippedCatalogueIsValid) {
  AssetCatalogue c;
  std::vector<std::string> errors;
  EXPECT_TRUE(c.LoadFile(std::string(CONVOY_SOURCE_DIR) + "/content/assets.json", &errors));
  // Turns every reported fault into its own failure, so one run lists them all instead of just
  // saying that loading failed.
  for (const auto& e : errors) ADD_FAILURE() << e;
  // These names are looked up one by one, since a missing entry is no fault in the file and would
  // not show up as an error.
  for (const char* sound : {"bgm", "bgm_battle", "button", "cashAppear", "fight_end_win"}) {
    EXPECT_NE(c.FindSound(sound), nullptr) << sound;
  }
  EXPECT_NE(c.FindAtlas("ShopAtlas"), nullptr);
}

}  // namespace

namespace {

TEST(AssetCatalogue, MainLoadsTheContentFolderOnFirstUse) {
  // Calling Main() is itself a use and may load, so the reload is requested after this line and
  // not before it.
  AssetCatalogue::Main().Clear();
  AssetCatalogue::ReloadMainOnNextUse();
  // The path has to be set before the next Main() call, because that call does the loading.
  engine::Application::SetDataPath(std::string(CONVOY_SOURCE_DIR) + "/content");
  EXPECT_NE(AssetCatalogue::Main().FindSound("bgm"), nullptr);
  // Clears the path, the contents and the loaded state again, so later tests do not inherit the
  // shipped assets.
  engine::Application::SetDataPath("");
  AssetCatalogue::Main().Clear();
  AssetCatalogue::ReloadMainOnNextUse();
  EXPECT_FALSE(AssetCatalogue::Main().IsLoaded());  // no content folder: stays empty
}

}  // namespace

/*
 * Reads a JSON asset catalogue into one table per asset kind and answers name lookups on it.
 * LoadFile hands its text to LoadText, which empties the catalogue and lets a CatalogueReader walk
 * the sections; the reader builds an item, validates it and puts it into its table, and the text
 * index then maps the lower-cased name to the item's position. Faulty input is collected as error
 * text instead of stopping the load, so a load that reports failure can still leave usable entries
 * behind. Atlases must be read before sprites, and references between nodes wait until all
 * sections are in. The set of component class names and the model check are shared by all
 * catalogues in the process.
 */
#include "engine/res/AssetCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/res/ComponentRegistry.h"

namespace engine {

using json = nlohmann::ordered_json;

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Model:
      return "model";
    case AssetKind::Effect:
      return "effect";
    case AssetKind::Panel:
      return "panel";
    case AssetKind::Prefab:
      return "prefab";
    case AssetKind::Sprite:
      return "sprite";
    case AssetKind::Atlas:
      return "atlas";
    case AssetKind::Texture:
      return "texture";
    case AssetKind::Sound:
      return "sound";
  }
  // Reached only for a value outside the enumerators, such as a number cast to AssetKind.
  return "asset";
}

// Produces the key form used both when an item is added and when it is looked up; the two must
// stay the same function or lookups miss. It works byte by byte, so a letter of several bytes is
// not folded as a whole. The cast to unsigned char is needed because tolower is undefined for
// negative char values.
std::string AssetCatalogue::Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

namespace {
// Lowering keeps the length, so comparing sizes first is correct and spares the two string copies
// for names of different length.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AssetCatalogue::Lower(a) == AssetCatalogue::Lower(b);
}

// A finite JSON number as a float, held within the float range.
float ToFloat(double d) {
  // Just below the largest float, because converting a double outside the float range is
  // undefined. A value of 1e300 comes out as about 3.4e38 and -1e300 as its negative.
  constexpr double kMax = 3.4e38;
  return static_cast<float>(std::clamp(d, -kMax, kMax));
}

// Class names met in component lists, shared by all catalogues. Names are only ever added:
// clearing or reloading a catalogue leaves them in. The transparent comparison lets find take a
// string_view without building a string.
std::set<std::string, std::less<>>& NamedClasses() {
  static std::set<std::string, std::less<>> names;
  return names;
}

AssetCatalogue::ModelCheck& TheModelCheck() {
  static AssetCatalogue::ModelCheck check;
  return check;
}
}  // namespace

// Takes effect for models read after this call; models already in a table are not checked again. A
// check that tests false, such as an empty function, lets all models through.
void AssetCatalogue::SetModelCheck(ModelCheck check) { TheModelCheck() = std::move(check); }

// Compares with exact letter case, unlike asset names. A class counts as soon as its component
// entry was read without a field error, even if the asset holding it was left out afterwards.
bool AssetCatalogue::ClassNamedByALoad(std::string_view className) {
  return NamedClasses().find(className) != NamedClasses().end();
}

// The pointer goes into the table's own items, so it must not be kept across a Clear or another
// load. Null means the name is not in this table.
template <class T>
const T* AssetCatalogue::Table<T>::Find(std::string_view name) const {
  auto it = index.find(Lower(name));
  return it == index.end() ? nullptr : &items[it->second];
}

// Ignores letter case, so "Run" finds a state called "run". At most one state can match, since the
// reader refuses a second name that differs only in case.
const AnimStateData* AnimControllerData::FindState(std::string_view name) const {
  for (const auto& s : states) {
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

// Parameter names match with exact letter case, unlike states and clips: "Speed" and "speed" are
// two different parameters.
const AnimParameterData* AnimControllerData::FindParameter(std::string_view name) const {
  for (const auto& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AnimClipData* ModelAsset::FindClip(std::string_view name) const {
  for (const auto& c : clips) {
    if (SameName(c.name, name)) return &c;
  }
  return nullptr;
}

namespace {
// Set before the main file is loaded, so a missing or broken file is tried once and not again on
// later calls.
bool gMainTried = false;
}  // namespace

// Loads assets.json from the data path on first use. While the data path is empty nothing is
// marked as tried, so a later call can still load once the path is known. A catalogue that already
// holds a parsed document is left alone.
AssetCatalogue& AssetCatalogue::Main() {
  static AssetCatalogue c;
  if (!gMainTried && !c.loaded_) {
    const std::string& dir = Application::dataPath();
    if (!dir.empty()) {
      gMainTried = true;
      c.LoadFile(dir + "/assets.json");
    }
  }
  return c;
}

void AssetCatalogue::ReloadMainOnNextUse() { gMainTried = false; }

// Fills a catalogue from its JSON form, collecting errors.
class CatalogueReader {
 public:
  // Holds references to both arguments, so the catalogue and the error list must outlive the
  // reader. LoadText uses it as a temporary for a single Read.
  CatalogueReader(AssetCatalogue& c, std::vector<std::string>& errors) : c_(c), errors_(errors) {}

  // Expects an empty catalogue. The ordered JSON type keeps the order of the file, and so the
  // tables do as well.
  void Read(const json& doc) {
    static const char* known[] = {"models",  "effects", "panels",   "prefabs",
                                  "sprites", "atlases", "textures", "sounds"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (std::find_if(std::begin(known), std::end(known),
                       [&](const char* k) { return it.key() == k; }) == std::end(known)) {
        // An unknown section is only a warning and does not make the load fail, whereas an unknown
        // key inside an object node counts as an error.
        Log::Warning("Asset catalogue: unknown section \"" + it.key() + "\" ignored");
      }
    }
    // Atlases first: sprites name them.
    Section(doc, "atlases", [&](const std::string& name, const json& v) { Atlas(name, v); });
    // The sections from here on may stand in any order: nodes that name models or effects only
    // queue the name, and the queue is worked off at the end.
    Section(doc, "models", [&](const std::string& name, const json& v) { Model(name, v); });
    Section(doc, "effects", [&](const std::string& name, const json& v) { Effect(name, v); });
    Section(doc, "panels", [&](const std::string& name, const json& v) { Panel(name, v); });
    Section(doc, "prefabs", [&](const std::string& name, const json& v) {
      PrefabAsset p;
      p.name = name;
      std::string who = "prefab \"" + name + "\"";
      // A prefab has no keys of its own, hence the empty list of extras. Errors inside the tree
      // are reported but do not drop the prefab; only a refusal by a class check does.
      Node(p.root, name, v, who, {});
      if (!ClassChecks(name, AssetKind::Prefab, nullptr, nullptr, p.root, who)) return;
      Add(c_.prefabs_, std::move(p), "prefab");
    });
    Section(doc, "sprites", [&](const std::string& name, const json& v) { Sprite(name, v); });
    Section(doc, "textures", [&](const std::string& name, const json& v) { Texture(name, v); });
    Section(doc, "sounds", [&](const std::string& name, const json& v) { Sound(name, v); });
    // Must stay last: a model or effect may be named by a node read before it, and one that was
    // left out has to count as missing.
    CheckReferences();
  }

 private:
  // Calls the reader function for the well-formed entries of one section. A missing section is
  // fine, and a bad entry is reported and skipped so that the entries after it are still read.
  template <class F>
  void Section(const json& doc, const char* key, F&& each) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_object()) {
      Error(std::string("section \"") + key + "\" is not an object");
      return;
    }
    for (auto e = it->begin(); e != it->end(); ++e) {
      if (e.key().empty()) {
        Error(std::string("an entry of \"") + key + "\" has an empty name");
        continue;
      }
      if (!e.value().is_object()) {
        Error(std::string(key) + " \"" + e.key() + "\": the entry is not an object");
        continue;
      }
      each(e.key(), e.value());
    }
  }

  void Error(const std::string& message) { errors_.push_back(message); }

  // Takes the item by value and moves it into the table. The first entry of a name wins: with
  // "Hero" present, "hero" is refused, because both give the same key.
  template <class T>
  bool Add(AssetCatalogue::Table<T>& table, T item, const char* kind) {
    std::string key = AssetCatalogue::Lower(item.name);
    if (table.index.count(key)) {
      Error(std::string(kind) + " \"" + item.name + "\": the name is used twice (letter case " +
            "does not tell names apart); the second entry is ignored");
      return false;
    }
    // The size before the push is the position the item is about to get, so with two items present
    // the new one is indexed as 2. Swapping these two lines would make the index point one past
    // the item.
    table.index.emplace(std::move(key), table.items.size());
    table.items.push_back(std::move(item));
    return true;
  }

  // Number field; `required` reports a missing one. False (error given) for a wrong type.
  bool Number(const json& v, const char* field, double& out, bool required,
              const std::string& who) {
    auto it = v.find(field);
    if (it == v.end()) {
      if (required) Error(who + ": \"" + field + "\" is missing");
      // A missing optional field counts as success and leaves the output untouched, so callers put
      // their default there beforehand.
      return !required;
    }
    if (!it->is_number()) {
      Error(who + ": \"" + field + "\" is not a number");
      return false;
    }
    out = it->get<double>();
    if (!std::isfinite(out)) {
      Error(who + ": \"" + field + "\" is not a finite number");
      return false;
    }
    return true;
  }

  // A missing field is success and keeps the value already in the output. Callers that ignore the
  // result therefore keep the default on a wrong type too, with the error recorded.
  bool Bool(const json& v, const char* field, bool& out, const std::string& who) {
    auto it = v.find(field);
    if (it == v.end()) return true;
    if (!it->is_boolean()) {
      Error(who + ": \"" + field + "\" is not true or false");
      return false;
    }
    out = it->get<bool>();
    return true;
  }

  // Follows the rules of Number: a missing optional field succeeds without touching the output. An
  // empty text is accepted here, so callers that need a name test for it themselves.
  bool Text(const json& v, const char* field, std::string& out, bool required,
            const std::string& who) {
    auto it = v.find(field);
    if (it == v.end()) {
      if (required) Error(who + ": \"" + field + "\" is missing");
      return !required;
    }
    if (!it->is_string()) {
      Error(who + ": \"" + field + "\" is not a text");
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  // The index of a text field's value among `names`; nothing (error given unless missing) else.
  std::optional<int> Choice(const json& v, const char* field,
                            std::initializer_list<const char*> names, const std::string& who) {
    std::string value;
    // The presence test comes first so that a missing field stays silent; Text is then asked only
    // to report a wrong type.
    if (!v.contains(field) || !Text(v, field, value, true, who)) return std::nullopt;
    int i = 0;
    std::string list;
    for (const char* n : names) {
      if (value == n) return i;
      // The counter serves twice: it is the index of the next name and, being 0 on the first pass
      // only, it keeps the separator off the front. For the effect shapes the list reads "burst,
      // ball, ring".
      list += (i++ ? ", " : "") + std::string(n);
    }
    Error(who + ": unknown " + field + " \"" + value + "\" (" + list + ")");
    return std::nullopt;
  }

  // "color": [r, g, b] or [r, g, b, a], each 0..1; kept as it was when missing or wrong.
  void ColorField(const json& v, Color& out, const std::string& who) {
    auto it = v.find("color");
    if (it == v.end()) return;
    if (!it->is_array() || (it->size() != 3 && it->size() != 4) ||
        !std::all_of(it->begin(), it->end(), [](const json& x) {
          return x.is_number() && x.get<double>() >= 0 && x.get<double>() <= 1;
        })) {
      Error(who + ": \"color\" is not a list of three or four numbers from 0 to 1");
      return;
    }
    const auto at = [&](std::size_t i) { return ToFloat((*it)[i].get<double>()); };
    // Three numbers mean opaque: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    out = Color(at(0), at(1), at(2), it->size() == 4 ? at(3) : 1.f);
  }

  // Writes the outputs only when both numbers pass. The check for height is skipped when width
  // already failed, so just one of the two is reported.
  bool Size(const json& v, const std::string& who, int& w, int& h) {
    double dw = 0, dh = 0;
    bool ok = Number(v, "width", dw, true, who) && Number(v, "height", dh, true, who);
    if (!ok) return false;
    // Comparing with the floor refuses fractions: 64.5 differs from 64. The upper limit of a
    // million keeps the casts to int in range.
    if (dw <= 0 || dh <= 0 || dw > 1e6 || dh > 1e6 || dw != std::floor(dw) ||
        dh != std::floor(dh)) {
      Error(who + ": width and height must be whole numbers above 0");
      return false;
    }
    w = static_cast<int>(dw);
    h = static_cast<int>(dh);
    return true;
  }

  // The content of the entry is not looked at. The atlas starts without sprites, and Sprite adds
  // them as it reads the sprites that name it.
  void Atlas(const std::string& name, const json&) {
    AtlasAsset a;
    a.name = name;
    Add(c_.atlases_, std::move(a), "atlas");
  }

  void Sprite(const std::string& name, const json& v) {
    std::string who = "sprite \"" + name + "\"";
    SpriteAsset s;
    s.name = name;
    if (!Size(v, who, s.width, s.height)) return;
    // The result is ignored on purpose of the flow: a wrong type is reported and the sprite is
    // kept without an atlas.
    Text(v, "atlas", s.atlas, false, who);
    if (!s.atlas.empty()) {
      auto it = c_.atlases_.index.find(AssetCatalogue::Lower(s.atlas));
      if (it == c_.atlases_.index.end()) {
        // The sprite is still added, and its atlas name stays as written in the file.
        Error(who + ": atlas \"" + s.atlas + "\" is not in \"atlases\"");
      } else {
        AtlasAsset& atlas = c_.atlases_.items[it->second];
        // Takes the spelling of the atlas entry, so a sprite naming "ui" under an atlas "UI"
        // stores "UI".
        s.atlas = atlas.name;
        // Asked before Add runs: a second sprite of the same name is about to be refused and must
        // not be listed in the atlas.
        if (!c_.sprites_.index.count(AssetCatalogue::Lower(name))) atlas.sprites.push_back(name);
      }
    }
    Add(c_.sprites_, std::move(s), "sprite");
  }

  void Texture(const std::string& name, const json& v) {
    TextureAsset t;
    t.name = name;
    if (!Size(v, "texture \"" + name + "\"", t.width, t.height)) return;
    Add(c_.textures_, std::move(t), "texture");
  }

  // The duration is required and must be above 0; without a valid one the sound is left out.
  void Sound(const std::string& name, const json& v) {
    std::string who = "sound \"" + name + "\"";
    double d = 0;
    if (!Number(v, "duration", d, true, who)) return;
    if (d <= 0) {
      Error(who + ": \"duration\" must be above 0");
      return;
    }
    SoundAsset s;
    s.name = name;
    s.duration = static_cast<float>(d);
    Add(c_.sounds_, std::move(s), "sound");
  }

  // Only a bad lifetime or a refusing class check, besides a name already in use, drops the
  // effect. A wrong loop, shape, colour or radius is reported and the default stays.
  void Effect(const std::string& name, const json& v) {
    std::string who = "effect \"" + name + "\"";
    EffectAsset e;
    e.name = name;
    double life = 0;
    if (!Number(v, "lifetime", life, false, who)) return;
    if (life < 0) {
      Error(who + ": \"lifetime\" must not be negative");
      return;
    }
    // A missing lifetime is stored as 0, replacing whatever value EffectAsset starts with.
    e.lifetime = static_cast<float>(life);
    Bool(v, "loop", e.loop, who);
    // The index of the name is cast straight to the enum, so this list has to keep the order of
    // the enumerators: "ring" gives the value 2.
    if (auto shape = Choice(v, "shape", {"burst", "ball", "ring"}, who))
      e.shape = static_cast<EffectShape>(*shape);
    ColorField(v, e.color, who);
    double radius = e.radius;
    if (Number(v, "radius", radius, false, who)) {
      if (radius < 0) {
        Error(who + ": \"radius\" must not be negative");
      } else {
        e.radius = static_cast<float>(radius);
      }
    }
    // The extras are the keys read above. A new effect key must be added here as well, or Node
    // reports it as unknown.
    Node(e.root, name, v, who, {"lifetime", "loop", "shape", "color", "radius"});
    if (!ClassChecks(name, AssetKind::Effect, nullptr, &e, e.root, who)) return;
    Add(c_.effects_, std::move(e), "effect");
  }

  // A panel has no object tree, so keys other than the layer are not reported. Without a layer
  // text that is not empty the panel is left out.
  void Panel(const std::string& name, const json& v) {
    std::string who = "panel \"" + name + "\"";
    PanelAsset p;
    p.name = name;
    if (!Text(v, "layer", p.layer, true, who)) return;
    if (p.layer.empty()) {
      Error(who + ": \"layer\" is empty");
      return;
    }
    Add(c_.panels_, std::move(p), "panel");
  }

  // Clips are read before the controller because its states look up their clips in the model. Most
  // faults in the parts are reported while the model itself is kept; a refusal by the model check
  // or a class check, or a name already taken, leaves it out.
  void Model(const std::string& name, const json& v) {
    std::string who = "model \"" + name + "\"";
    ModelAsset m;
    m.name = name;
    auto clips = v.find("clips");
    if (clips != v.end()) {
      if (!clips->is_array()) {
        Error(who + ": \"clips\" is not a list");
      } else {
        for (const auto& cj : *clips) Clip(m, cj, who);
      }
    }
    auto ctrl = v.find("controller");
    if (ctrl != v.end() && !ctrl->is_object()) {
      Error(who + ": \"controller\" is not an object");
      // A controller of the wrong type is treated as a missing one from here on, so the model
      // still gets its default states.
      ctrl = v.end();
    }
    // Called even without a controller in the file, since it also makes one state per clip and
    // picks the default state.
    Controller(m, ctrl != v.end() ? &*ctrl : nullptr, who);
    if (v.contains("size")) {
      Vector3 size;
      if (Vec3(v["size"], size, who + " \"size\"")) {
        if (size.x < 0 || size.y < 0 || size.z < 0) {
          Error(who + ": \"size\" must not be negative");
        } else {
          m.size = size;
        }
      }
    }
    if (auto shape = Choice(v, "shape", {"box", "capsule", "sphere"}, who))
      m.shape = static_cast<ModelShape>(*shape);
    ColorField(v, m.color, who);
    Text(v, "label", m.label, false, who);
    Node(m.root, name, v, who, {"clips", "controller", "size", "shape", "color", "label"});
    // Runs once the whole model is filled in, so the check sees clips, controller and object tree
    // together. A returned text is the reason for refusal; an empty optional lets the model pass.
    // References queued by Node are still checked afterwards, even for a refused model.
    if (const auto& check = TheModelCheck()) {
      if (std::optional<std::string> refused = check(m)) {
        Error(who + ": " + *refused + "; the model is left out");
        return;
      }
    }
    if (!ClassChecks(name, AssetKind::Model, &m, nullptr, m.root, who)) return;
    Add(c_.models_, std::move(m), "model");
  }

  // Runs the checks of the registered classes that the tree of an asset names; false (errors
  // given) when one refuses the asset.
  bool ClassChecks(const std::string& name, AssetKind kind, const ModelAsset* model,
                   const EffectAsset* effect, const TemplateNode& root, const std::string& who) {
    // The walk goes on after a refusal, so one load reports the objections of all the components
    // in the tree.
    bool ok = true;
    root.ForEach([&](const TemplateNode& node) {
      for (const auto& comp : node.components) {
        // Null means that no check is known for this class, and such a component is accepted as it
        // is.
        const ComponentRegistry::CheckFn* check = ComponentRegistry::CheckOf(comp.className);
        if (!check) continue;
        // The asset is not in its table yet at this point. The model pointer is set only for
        // models and the effect pointer only for effects; a prefab passes null for both.
        TemplateCheck t{name, kind, model, effect, root, node, comp};
        if (std::optional<std::string> refused = (*check)(t)) {
          Error(who + ": " + comp.className + ": " + *refused + "; the " + AssetKindName(kind) +
                " is left out");
          ok = false;
        }
      }
    });
    return ok;
  }

  // Writes the output only when all three numbers are good, so a caller ignoring the result keeps
  // its default. The text in "who" already names the field, because the messages add only the
  // fault.
  bool Vec3(const json& v, Vector3& out, const std::string& who) {
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
      Error(who + " is not a list of three numbers");
      return false;
    }
    float f[3];
    for (int i = 0; i < 3; ++i) {
      double d = v[static_cast<std::size_t>(i)].get<double>();
      if (!std::isfinite(d)) {
        Error(who + " is not a list of three finite numbers");
        return false;
      }
      f[i] = ToFloat(d);
    }
    out = Vector3(f[0], f[1], f[2]);
    return true;
  }

  // Turns a JSON value into a TemplateValue, calling itself for list items. On failure the output
  // may be partly filled, so the caller has to discard it. An object is not a permitted value.
  bool Value(const json& v, TemplateValue& out, const std::string& who, int depth = 0) {
    if (v.is_null()) {
      out.kind = TemplateValue::Kind::Null;
    } else if (v.is_boolean()) {
      out.kind = TemplateValue::Kind::Bool;
      out.boolean = v.get<bool>();
    } else if (v.is_number()) {
      out.kind = TemplateValue::Kind::Number;
      out.number = v.get<double>();
      if (!std::isfinite(out.number)) {
        Error(who + " is not a finite number");
        return false;
      }
    } else if (v.is_string()) {
      out.kind = TemplateValue::Kind::Text;
      out.text = v.get<std::string>();
    } else if (v.is_array()) {
      // The outermost list has depth 0, so eight lists within each other pass and a ninth is
      // refused, even an empty one. This also bounds the recursion.
      if (depth >= 8) {
        Error(who + " nests lists too deep");
        return false;
      }
      out.kind = TemplateValue::Kind::List;
      for (const auto& item : v) {
        TemplateValue x;
        if (!Value(item, x, who, depth + 1)) return false;
        out.list.push_back(std::move(x));
      }
    } else {
      Error(who + " is not a number, true/false, text, null or list");
      return false;
    }
    return true;
  }

  // A faulty component is reported and skipped while the others in the list are kept. An unknown
  // key alone does not drop the component.
  void Components(TemplateNode& node, const json& list, const std::string& who) {
    if (!list.is_array()) {
      Error(who + ": \"components\" is not a list");
      return;
    }
    for (const auto& cj : list) {
      if (!cj.is_object()) {
        Error(who + ": a component is not an object");
        continue;
      }
      TemplateComponentData comp;
      if (!Text(cj, "class", comp.className, true, who + " component")) continue;
      std::string cw = who + " component \"" + comp.className + "\"";
      if (comp.className.empty()) {
        Error(who + ": a component has an empty class name");
        continue;
      }
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        if (it.key() != "class" && it.key() != "fields")
          Error(cw + ": unknown key \"" + it.key() + "\"");
      }
      auto fields = cj.find("fields");
      if (fields != cj.end()) {
        if (!fields->is_object()) {
          Error(cw + ": \"fields\" is not an object");
          continue;
        }
        // All fields are read before the decision, so their errors show up together. One bad field
        // then drops the whole component, so none is stored with part of its fields.
        bool ok = true;
        for (auto f = fields->begin(); f != fields->end(); ++f) {
          TemplateValue value;
          if (!Value(f.value(), value, cw + " field \"" + f.key() + "\"")) {
            ok = false;
            continue;
          }
          comp.fields.emplace_back(f.key(), std::move(value));
        }
        if (!ok) continue;
      }
      // Has to come before the next line, which moves the component and its class name away.
      NamedClasses().insert(comp.className);
      node.components.push_back(std::move(comp));
    }
  }

  // Fills a local copy and hands it to the node at the very end, so any fault leaves the node
  // without a collider instead of with half of one.
  void Collider(TemplateNode& node, const json& cj, const std::string& who) {
    std::string cw = who + " collider";
    if (!cj.is_object()) {
      Error(cw + " is not an object");
      return;
    }
    TemplateColliderData c;
    std::string type = "box";
    if (!Text(cj, "type", type, false, cw)) return;
    if (type == "box") {
      c.type = TemplateColliderData::Type::Box;
    } else if (type == "sphere") {
      c.type = TemplateColliderData::Type::Sphere;
    } else if (type == "capsule") {
      c.type = TemplateColliderData::Type::Capsule;
    } else {
      Error(cw + ": unknown type \"" + type + "\" (box, sphere or capsule)");
      return;
    }
    if (cj.contains("center") && !Vec3(cj["center"], c.center, cw + " \"center\"")) return;
    if (cj.contains("size") && !Vec3(cj["size"], c.size, cw + " \"size\"")) return;
    // The doubles start from the defaults of the collider data, so a field that is missing keeps
    // its default through the conversion back.
    double radius = c.radius, height = c.height, direction = c.direction;
    if (!Number(cj, "radius", radius, false, cw) || !Number(cj, "height", height, false, cw) ||
        !Number(cj, "direction", direction, false, cw) || !Bool(cj, "trigger", c.trigger, cw))
      return;
    if (c.size.x < 0 || c.size.y < 0 || c.size.z < 0 || radius < 0 || height < 0) {
      Error(cw + ": sizes must not be negative");
      return;
    }
    // Comparing with the three whole values refuses fractions such as 1.5 as well, which makes the
    // later cast to int exact.
    if (direction != 0 && direction != 1 && direction != 2) {
      Error(cw + ": \"direction\" is 0 (x), 1 (y) or 2 (z)");
      return;
    }
    c.radius = ToFloat(radius);
    c.height = ToFloat(height);
    c.direction = static_cast<int>(direction);
    node.collider = c;
  }

  // Works like Collider: the type defaults to "mesh", and the node gets the renderer only when all
  // its fields were read.
  void Renderer(TemplateNode& node, const json& rj, const std::string& who) {
    std::string rw = who + " renderer";
    if (!rj.is_object()) {
      Error(rw + " is not an object");
      return;
    }
    TemplateRendererData r;
    std::string type = "mesh";
    if (!Text(rj, "type", type, false, rw) || !Text(rj, "shader", r.shader, false, rw)) return;
    if (type == "mesh") {
      r.type = TemplateRendererData::Type::Mesh;
    } else if (type == "skinned") {
      r.type = TemplateRendererData::Type::Skinned;
    } else {
      Error(rw + ": unknown type \"" + type + "\" (mesh or skinned)");
      return;
    }
    if (rj.contains("center") && !Vec3(rj["center"], r.center, rw + " \"center\"")) return;
    if (rj.contains("size") && !Vec3(rj["size"], r.size, rw + " \"size\"")) return;
    node.renderer = r;
  }

  void TextLabel(TemplateNode& node, const json& tj, const std::string& who) {
    std::string tw = who + " text";
    if (!tj.is_object()) {
      Error(tw + " is not an object");
      return;
    }
    TemplateTextData t;
    // A missing font size is stored as 0, which the range test below accepts.
    double size = 0;
    if (!Text(tj, "text", t.text, false, tw) || !Number(tj, "fontSize", size, false, tw) ||
        !Text(tj, "anchor", t.anchor, false, tw))
      return;
    if (size < 0 || size > 1000 || size != std::floor(size)) {
      Error(tw + ": \"fontSize\" is a whole number from 0 to 1000");
      return;
    }
    t.fontSize = static_cast<int>(size);
    auto color = tj.find("color");
    if (color != tj.end()) {
      // Stricter and looser than ColorField: the alpha must be given, but the numbers may lie
      // outside 0 to 1. A wrong colour drops the whole text.
      if (!color->is_array() || color->size() != 4 ||
          !std::all_of(color->begin(), color->end(), [](const json& x) {
            return x.is_number() && std::isfinite(x.get<double>());
          })) {
        Error(tw + ": \"color\" is not a list of four numbers");
        return;
      }
      t.color = Color(ToFloat((*color)[0].get<double>()), ToFloat((*color)[1].get<double>()),
                      ToFloat((*color)[2].get<double>()), ToFloat((*color)[3].get<double>()));
    }
    node.text = t;
  }

  // Reads one object node; `extra` are the keys of the asset itself that a root may carry.
  void Node(TemplateNode& node, const std::string& name, const json& v, const std::string& who,
            std::initializer_list<const char*> extra, int depth = 0) {
    // The name comes from the key of the entry, not from a field. The fields are then read
    // independently: a wrong one is reported and the rest of the node is still filled.
    node.name = name;
    static const char* keys[] = {"position", "rotation",   "scale",     "active",   "tag",
                                 "layer",    "animator",   "particles", "collider", "renderer",
                                 "text",     "components", "children"};
    for (auto it = v.begin(); it != v.end(); ++it) {
      bool known =
          std::any_of(std::begin(keys), std::end(keys),
                      [&](const char* k) { return it.key() == k; }) ||
          std::any_of(extra.begin(), extra.end(), [&](const char* k) { return it.key() == k; });
      if (!known) Error(who + ": unknown key \"" + it.key() + "\"");
    }
    if (v.contains("position")) Vec3(v["position"], node.position, who + " \"position\"");
    if (v.contains("rotation")) Vec3(v["rotation"], node.rotation, who + " \"rotation\"");
    // A single number scales all axes alike: 2 becomes (2, 2, 2). Anything else has to be a list
    // of three numbers.
    if (auto sc = v.find("scale"); sc != v.end()) {
      if (sc->is_number() && std::isfinite(sc->get<double>())) {
        float f = ToFloat(sc->get<double>());
        node.scale = Vector3(f, f, f);
      } else {
        Vec3(*sc, node.scale, who + " \"scale\"");
      }
    }
    Bool(v, "active", node.active, who);
    Text(v, "tag", node.tag, false, who);
    double layer = 0;
    // A missing layer passes as 0 and is stored as such.
    if (Number(v, "layer", layer, false, who)) {
      if (layer < 0 || layer > 31 || layer != std::floor(layer)) {
        Error(who + ": \"layer\" is a whole number from 0 to 31");
      } else {
        node.layer = static_cast<int>(layer);
      }
    }
    if (Text(v, "animator", node.animatorModel, false, who) && !node.animatorModel.empty()) {
      // The model may be read later or refused later, so only the name is queued, with the path
      // text for the message.
      pendingAnimators_.push_back({node.animatorModel, who});
    }
    if (Text(v, "particles", node.particlesEffect, false, who) && !node.particlesEffect.empty()) {
      pendingEffects_.push_back({node.particlesEffect, who});
    }
    if (auto cj = v.find("collider"); cj != v.end()) Collider(node, *cj, who);
    if (auto rj = v.find("renderer"); rj != v.end()) Renderer(node, *rj, who);
    if (auto tj = v.find("text"); tj != v.end()) TextLabel(node, *tj, who);
    if (auto cj = v.find("components"); cj != v.end()) Components(node, *cj, who);
    auto kids = v.find("children");
    if (kids == v.end()) return;
    if (!kids->is_object()) {
      Error(who + ": \"children\" is not an object of named children");
      return;
    }
    // The root has depth 0, so a node at depth 32 can exist but may not carry "children", not even
    // an empty one. This bounds the recursion.
    if (depth >= 32) {
      Error(who + ": children are nested too deep");
      return;
    }
    for (auto k = kids->begin(); k != kids->end(); ++k) {
      std::string cw = who + " child \"" + k.key() + "\"";
      if (k.key().empty() || k.key().find('/') != std::string::npos) {
        Error(cw + ": a child's name is not empty and has no '/'");
        continue;
      }
      if (!k.value().is_object()) {
        Error(cw + ": the child is not an object");
        continue;
      }
      TemplateNode child;
      // Children get no extra keys, so "lifetime" on a child is reported as unknown although the
      // root of an effect may have it. The path text grows with the depth and shows in the
      // messages where a fault lies.
      Node(child, k.key(), k.value(), cw, {}, depth + 1);
      node.children.push_back(std::move(child));
    }
  }

  // Names that nodes refer to, checked once every section is read.
  struct Reference {
    std::string name;
    std::string who;
  };

 public:
  // Only reports: an asset with a name that leads nowhere stays in its table. Lookups go through
  // Find, so letter case does not matter.
  void CheckReferences() {
    for (const auto& r : pendingAnimators_) {
      if (!c_.models_.Find(r.name))
        Error(r.who + ": \"animator\" names \"" + r.name + "\", which is not a model");
    }
    for (const auto& r : pendingEffects_) {
      if (!c_.effects_.Find(r.name))
        Error(r.who + ": \"particles\" names \"" + r.name + "\", which is not an effect");
    }
  }

 private:
  std::vector<Reference> pendingAnimators_;
  std::vector<Reference> pendingEffects_;

  // Adds one clip to the model. A bad name or length drops the clip, while a bad event is dropped
  // alone and the clip is kept.
  void Clip(ModelAsset& m, const json& cj, const std::string& who) {
    if (!cj.is_object()) {
      Error(who + ": a clip is not an object");
      return;
    }
    AnimClipData clip;
    if (!Text(cj, "name", clip.name, true, who)) return;
    if (clip.name.empty()) {
      Error(who + ": a clip has an empty name");
      return;
    }
    std::string cw = who + " clip \"" + clip.name + "\"";
    // Ignores letter case, which keeps FindClip unambiguous for the states that name clips.
    if (m.FindClip(clip.name)) {
      Error(cw + ": the clip name is used twice");
      return;
    }
    double len = 0;
    if (!Number(cj, "length", len, true, cw)) return;
    if (len <= 0) {
      Error(cw + ": \"length\" must be above 0");
      return;
    }
    clip.length = static_cast<float>(len);
    Bool(cj, "loop", clip.loop, cw);
    auto events = cj.find("events");
    if (events != cj.end()) {
      if (!events->is_array()) {
        Error(cw + ": \"events\" is not a list");
      } else {
        for (const auto& ej : *events) {
          if (!ej.is_object()) {
            Error(cw + ": an event is not an object");
            continue;
          }
          AnimEventData e;
          if (!Text(ej, "name", e.name, true, cw)) continue;
          if (e.name.empty()) {
            Error(cw + ": an event has an empty name");
            continue;
          }
          double t = 0;
          std::string ew = cw + " event \"" + e.name + "\"";
          if (!Number(ej, "time", t, true, ew)) continue;
          // The small tolerance admits a time that lies past the end through rounding, and min
          // then pulls it back: with length 1.2, a time of 1.2000005 is accepted and stored as
          // 1.2.
          if (t < 0 || t > len + 1e-6) {
            Error(ew + ": time " + std::to_string(t) + " is outside 0.." + std::to_string(len));
            continue;
          }
          e.time = static_cast<float>(std::min(t, len));
          clip.events.push_back(std::move(e));
        }
        // Events may be listed in any order in the file. The stable sort leaves events of equal
        // time in the order they were written.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimEventData& a, const AnimEventData& b) { return a.time < b.time; });
      }
    }
    m.clips.push_back(std::move(clip));
  }

  // The order matters: parameters and states have to be in place before the default state and the
  // transitions, which look them up.
  void Controller(ModelAsset& m, const json* cj, const std::string& who) {
    AnimControllerData& c = m.controller;
    std::string cw = who + " controller";
    if (cj) {
      auto params = cj->find("parameters");
      if (params != cj->end()) {
        if (!params->is_array()) {
          Error(cw + ": \"parameters\" is not a list");
        } else {
          for (const auto& pj : *params) Parameter(c, pj, cw);
        }
      }
      auto states = cj->find("states");
      if (states != cj->end()) {
        if (!states->is_array()) {
          Error(cw + ": \"states\" is not a list");
        } else {
          for (const auto& sj : *states) State(m, sj, cw);
        }
      }
    }
    // Without a usable state, also when all the listed ones were refused, the clips stand in: a
    // clip "Idle" gives a state "Idle" that plays it at speed 1.
    if (c.states.empty()) {
      for (const auto& clip : m.clips) c.states.push_back({clip.name, clip.name, 1.f});
    }
    if (cj) {
      std::string def;
      if (Text(*cj, "default", def, false, cw) && !def.empty()) {
        // Stores the spelling of the state itself rather than that of the "default" field.
        if (const AnimStateData* s = c.FindState(def)) {
          c.defaultState = s->name;
        } else {
          Error(cw + ": the default state \"" + def + "\" is not a state");
        }
      }
      auto trans = cj->find("transitions");
      if (trans != cj->end()) {
        if (!trans->is_array()) {
          Error(cw + ": \"transitions\" is not a list");
        } else {
          for (const auto& tj : *trans) Transition(c, tj, cw);
        }
      }
    }
    // The first state takes over when no default was given or the given one is unknown. The
    // default stays empty only for a controller without states.
    if (c.defaultState.empty() && !c.states.empty()) c.defaultState = c.states.front().name;
  }

  void Parameter(AnimControllerData& c, const json& pj, const std::string& cw) {
    if (!pj.is_object()) {
      Error(cw + ": a parameter is not an object");
      return;
    }
    AnimParameterData p;
    std::string type;
    if (!Text(pj, "name", p.name, true, cw) || !Text(pj, "type", type, true, cw)) return;
    std::string pw = cw + " parameter \"" + p.name + "\"";
    // FindParameter is exact about letter case, so only an identical name counts as used twice.
    if (p.name.empty() || c.FindParameter(p.name)) {
      Error(pw + ": the name is empty or used twice");
      return;
    }
    if (type == "trigger") {
      p.type = AnimParameterType::Trigger;
    } else if (type == "bool") {
      p.type = AnimParameterType::Bool;
    } else if (type == "float") {
      p.type = AnimParameterType::Float;
    } else if (type == "int") {
      p.type = AnimParameterType::Int;
    } else {
      Error(pw + ": unknown type \"" + type + "\"");
      return;
    }
    auto d = pj.find("default");
    if (d != pj.end()) {
      // The default is held as a number for all parameter types, with true as 1 and false as 0. A
      // value of another type is reported, and the parameter is kept.
      if (d->is_boolean()) {
        p.defaultValue = d->get<bool>() ? 1.f : 0.f;
      } else if (d->is_number()) {
        p.defaultValue = d->get<float>();
      } else {
        Error(pw + ": \"default\" is not a number or true/false");
      }
    }
    c.parameters.push_back(std::move(p));
  }

  void State(ModelAsset& m, const json& sj, const std::string& cw) {
    if (!sj.is_object()) {
      Error(cw + ": a state is not an object");
      return;
    }
    AnimStateData s;
    if (!Text(sj, "name", s.name, true, cw)) return;
    std::string sw = cw + " state \"" + s.name + "\"";
    // "any" in any letter case is reserved because Transition reads it as the source that stands
    // for all states.
    if (s.name.empty() || SameName(s.name, "any") || m.controller.FindState(s.name)) {
      Error(sw + ": the name is empty, reserved or used twice");
      return;
    }
    // The clip defaults to the name of the state, so a state "Run" without a "clip" field needs a
    // clip called "run" in some letter case.
    s.clip = s.name;
    Text(sj, "clip", s.clip, false, sw);
    const AnimClipData* clip = m.FindClip(s.clip);
    if (!clip) {
      Error(sw + ": clip \"" + s.clip + "\" is not a clip of the model");
      return;
    }
    // From here on the state carries the spelling of the clip, so an exact comparison with clip
    // names works too.
    s.clip = clip->name;
    double speed = 1;
    if (Number(sj, "speed", speed, false, sw)) s.speed = static_cast<float>(speed);
    m.controller.states.push_back(std::move(s));
  }

  void Transition(AnimControllerData& c, const json& tj, const std::string& cw) {
    if (!tj.is_object()) {
      Error(cw + ": a transition is not an object");
      return;
    }
    AnimTransitionData t;
    if (!Text(tj, "from", t.from, true, cw) || !Text(tj, "to", t.to, true, cw)) return;
    std::string tw = cw + " transition \"" + t.from + "\" -> \"" + t.to + "\"";
    // Both ends are checked before giving up, so a transition with two unknown states yields two
    // errors.
    bool ok = true;
    if (SameName(t.from, "any")) {
      t.from = "any";
    } else if (const AnimStateData* s = c.FindState(t.from)) {
      t.from = s->name;
    } else {
      Error(tw + ": \"" + t.from + "\" is not a state");
      ok = false;
    }
    if (const AnimStateData* s = c.FindState(t.to)) {
      t.to = s->name;
    } else {
      Error(tw + ": \"" + t.to + "\" is not a state");
      ok = false;
    }
    if (!ok) return;

    // Reads the parameter name from the field named after the condition and requires it to be
    // declared with the matching type. A float condition on an int parameter is refused.
    auto param = [&](AnimParameterType want, const char* field) -> bool {
      if (!Text(tj, field, t.parameter, true, tw)) return false;
      const AnimParameterData* p = c.FindParameter(t.parameter);
      if (!p) {
        Error(tw + ": parameter \"" + t.parameter + "\" is not declared");
        return false;
      }
      if (p->type != want) {
        Error(tw + ": parameter \"" + t.parameter + "\" is not a " + field);
        return false;
      }
      return true;
    };
    // Counting the keys first makes the choice below unambiguous, as the branches would otherwise
    // silently prefer the first one that matches.
    int conditions = 0;
    for (const char* k : {"trigger", "bool", "float", "int", "exitTime"}) {
      if (tj.contains(k)) ++conditions;
    }
    if (conditions != 1) {
      Error(tw + ": needs exactly one condition (trigger, bool, float, int or exitTime)");
      return;
    }
    if (tj.contains("trigger")) {
      t.condition = AnimConditionKind::Trigger;
      if (!param(AnimParameterType::Trigger, "trigger")) return;
    } else if (tj.contains("bool")) {
      t.condition = AnimConditionKind::Bool;
      if (!param(AnimParameterType::Bool, "bool")) return;
      // When "value" is missing, the default in the transition data stays.
      if (!Bool(tj, "value", t.boolValue, tw)) return;
    } else if (tj.contains("exitTime")) {
      t.condition = AnimConditionKind::ExitTime;
      // The starting value is never used: the key is known to be present, so Number either
      // replaces it or fails.
      double e = 1;
      if (!Number(tj, "exitTime", e, true, tw)) return;
      if (e < 0) {
        Error(tw + ": \"exitTime\" must not be negative");
        return;
      }
      t.exitTime = static_cast<float>(e);
    } else {
      // Exactly one condition key exists and the three others are ruled out, so what is not
      // "float" here is "int".
      bool isFloat = tj.contains("float");
      if (!param(isFloat ? AnimParameterType::Float : AnimParameterType::Int,
                 isFloat ? "float" : "int")) {
        return;
      }
      int tests = 0;
      double value = 0;
      // The kind is set inside the loop but counts only if exactly one test was found. With
      // "float": "Speed" and "greater": 0.1 the result is the kind Greater with a threshold of
      // 0.1.
      for (auto [k, kind] : {std::pair{"greater", AnimConditionKind::Greater},
                             std::pair{"less", AnimConditionKind::Less},
                             std::pair{"equals", AnimConditionKind::Equals}}) {
        if (tj.contains(k)) {
          ++tests;
          t.condition = kind;
          if (!Number(tj, k, value, true, tw)) return;
        }
      }
      if (tests != 1) {
        Error(tw + ": needs exactly one of \"greater\", \"less\", \"equals\"");
        return;
      }
      t.threshold = static_cast<float>(value);
    }
    c.transitions.push_back(std::move(t));
  }

  AssetCatalogue& c_;
  std::vector<std::string>& errors_;
};

// Assigning a fresh catalogue resets the tables, the source path and the loaded flag in one go.
// Pointers handed out by the Find methods are invalid afterwards.
void AssetCatalogue::Clear() { *this = AssetCatalogue(); }

// An unreadable file also empties the catalogue, so the earlier content does not survive a failed
// load.
bool AssetCatalogue::LoadFile(const std::string& path, std::vector<std::string>* errors) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    Clear();
    std::string e = "cannot open " + path;
    Log::Error("Asset catalogue: " + e);
    if (errors) errors->push_back(e);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(f)), {});
  bool ok = LoadText(text, errors);
  // Set after LoadText, because that clears the catalogue and the path with it.
  source_ = path;
  return ok;
}

// Errors are logged and appended to the caller's list, which is not emptied first. False means at
// least one error was found, not that the catalogue is empty.
bool AssetCatalogue::LoadText(std::string_view text, std::vector<std::string>* errors) {
  Clear();
  std::vector<std::string> found;
  // The last argument turns off parse exceptions, so broken text comes back as a discarded value
  // that the next test catches.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    found.push_back("the catalogue is not a JSON object");
  } else {
    CatalogueReader(*this, found).Read(doc);
    // Says that a JSON object was read, not that it was free of errors. Main relies on it to leave
    // a filled catalogue alone.
    loaded_ = true;
  }
  for (const auto& e : found) Log::Error("Asset catalogue: " + e);
  if (errors) errors->insert(errors->end(), found.begin(), found.end());
  return found.empty();
}

const ModelAsset* AssetCatalogue::FindModel(std::string_view n) const { return models_.Find(n); }
const EffectAsset* AssetCatalogue::FindEffect(std::string_view n) const { return effects_.Find(n); }
const PanelAsset* AssetCatalogue::FindPanel(std::string_view n) const { return panels_.Find(n); }
const PrefabAsset* AssetCatalogue::FindPrefab(std::string_view n) const { return prefabs_.Find(n); }
const SpriteAsset* AssetCatalogue::FindSprite(std::string_view n) const { return sprites_.Find(n); }
const AtlasAsset* AssetCatalogue::FindAtlas(std::string_view n) const { return atlases_.Find(n); }
const TextureAsset* AssetCatalogue::FindTexture(std::string_view n) const {
  return textures_.Find(n);
}
const SoundAsset* AssetCatalogue::FindSound(std::string_view n) const { return sounds_.Find(n); }

// Names are unique only within one kind, so a name used by several is settled by this order:
// model, then effect, then prefab. Panels, sprites and the other kinds have no object tree.
const TemplateNode* AssetCatalogue::FindTemplate(std::string_view n) const {
  if (const ModelAsset* m = FindModel(n)) return &m->root;
  if (const EffectAsset* e = FindEffect(n)) return &e->root;
  if (const PrefabAsset* p = FindPrefab(n)) return &p->root;
  return nullptr;
}

// Asks the registry as it stands at the time of the call, so classes registered later are still
// listed here. A class appears once per use, in the form "hero: Spin", so repeats are possible.
std::vector<std::string> AssetCatalogue::UnregisteredClasses() const {
  std::vector<std::string> out;
  auto scan = [&](const auto& table) {
    for (const auto& item : table.items) {
      item.root.ForEach([&](const TemplateNode& node) {
        for (const auto& comp : node.components) {
          if (!ComponentRegistry::Contains(comp.className))
            out.push_back(item.name + ": " + comp.className);
        }
      });
    }
  };
  scan(models_);
  scan(effects_);
  scan(prefabs_);
  return out;
}

// Gives the name as the catalogue spells it: asking for "HERO" returns "Hero" if the entry is
// written so. Nothing is returned for an unknown name or a value outside the enumerators.
std::optional<std::string> AssetCatalogue::CanonicalName(AssetKind kind,
                                                         std::string_view name) const {
  auto pick = [](const auto* p) -> std::optional<std::string> {
    if (!p) return std::nullopt;
    return p->name;
  };
  switch (kind) {
    case AssetKind::Model:
      return pick(FindModel(name));
    case AssetKind::Effect:
      return pick(FindEffect(name));
    case AssetKind::Panel:
      return pick(FindPanel(name));
    case AssetKind::Prefab:
      return pick(FindPrefab(name));
    case AssetKind::Sprite:
      return pick(FindSprite(name));
    case AssetKind::Atlas:
      return pick(FindAtlas(name));
    case AssetKind::Texture:
      return pick(FindTexture(name));
    case AssetKind::Sound:
      return pick(FindSound(name));
  }
  return std::nullopt;
}

bool AssetCatalogue::Contains(AssetKind kind, std::string_view name) const {
  return CanonicalName(kind, name).has_value();
}

// One name may belong to several kinds at once; the result follows the fixed order of this list,
// and is empty for an unknown name.
std::vector<AssetKind> AssetCatalogue::KindsOf(std::string_view name) const {
  std::vector<AssetKind> out;
  for (AssetKind k : {AssetKind::Model, AssetKind::Effect, AssetKind::Panel, AssetKind::Prefab,
                      AssetKind::Sprite, AssetKind::Atlas, AssetKind::Texture, AssetKind::Sound}) {
    if (Contains(k, name)) out.push_back(k);
  }
  return out;
}

// Names come in table order, which is the order of the file, and in their original spelling.
std::vector<std::string> AssetCatalogue::Names(AssetKind kind) const {
  std::vector<std::string> out;
  auto collect = [&](const auto& table) {
    for (const auto& item : table.items) out.push_back(item.name);
  };
  switch (kind) {
    case AssetKind::Model:
      collect(models_);
      break;
    case AssetKind::Effect:
      collect(effects_);
      break;
    case AssetKind::Panel:
      collect(panels_);
      break;
    case AssetKind::Prefab:
      collect(prefabs_);
      break;
    case AssetKind::Sprite:
      collect(sprites_);
      break;
    case AssetKind::Atlas:
      collect(atlases_);
      break;
    case AssetKind::Texture:
      collect(textures_);
      break;
    case AssetKind::Sound:
      collect(sounds_);
      break;
  }
  return out;
}

// Builds the full list of names just to measure it, so the cost grows with the table.
std::size_t AssetCatalogue::Count(AssetKind kind) const { return Names(kind).size(); }

}  // namespace engine

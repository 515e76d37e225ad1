#include "engine/res/AssetCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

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
  return "asset";
}

std::string AssetCatalogue::Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

namespace {
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && AssetCatalogue::Lower(a) == AssetCatalogue::Lower(b);
}

AssetCatalogue::ModelCheck& TheModelCheck() {
  static AssetCatalogue::ModelCheck check;
  return check;
}
}  // namespace

void AssetCatalogue::SetModelCheck(ModelCheck check) { TheModelCheck() = std::move(check); }

template <class T>
const T* AssetCatalogue::Table<T>::Find(std::string_view name) const {
  auto it = index.find(Lower(name));
  return it == index.end() ? nullptr : &items[it->second];
}

const AnimStateData* AnimControllerData::FindState(std::string_view name) const {
  for (const auto& s : states) {
    if (SameName(s.name, name)) return &s;
  }
  return nullptr;
}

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
bool gMainTried = false;
}  // namespace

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
  CatalogueReader(AssetCatalogue& c, std::vector<std::string>& errors) : c_(c), errors_(errors) {}

  void Read(const json& doc) {
    static const char* known[] = {"models",  "effects", "panels",   "prefabs",
                                  "sprites", "atlases", "textures", "sounds"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      if (std::find_if(std::begin(known), std::end(known),
                       [&](const char* k) { return it.key() == k; }) == std::end(known)) {
        Log::Warning("Asset catalogue: unknown section \"" + it.key() + "\" ignored");
      }
    }
    // Atlases first: sprites name them.
    Section(doc, "atlases", [&](const std::string& name, const json& v) { Atlas(name, v); });
    Section(doc, "models", [&](const std::string& name, const json& v) { Model(name, v); });
    Section(doc, "effects", [&](const std::string& name, const json& v) { Effect(name, v); });
    Section(doc, "panels", [&](const std::string& name, const json& v) { Panel(name, v); });
    Section(doc, "prefabs", [&](const std::string& name, const json&) {
      PrefabAsset p;
      p.name = name;
      Add(c_.prefabs_, std::move(p), "prefab");
    });
    Section(doc, "sprites", [&](const std::string& name, const json& v) { Sprite(name, v); });
    Section(doc, "textures", [&](const std::string& name, const json& v) { Texture(name, v); });
    Section(doc, "sounds", [&](const std::string& name, const json& v) { Sound(name, v); });
  }

 private:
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

  template <class T>
  bool Add(AssetCatalogue::Table<T>& table, T item, const char* kind) {
    std::string key = AssetCatalogue::Lower(item.name);
    if (table.index.count(key)) {
      Error(std::string(kind) + " \"" + item.name + "\": the name is used twice (letter case " +
            "does not tell names apart); the second entry is ignored");
      return false;
    }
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

  bool Size(const json& v, const std::string& who, int& w, int& h) {
    double dw = 0, dh = 0;
    bool ok = Number(v, "width", dw, true, who) && Number(v, "height", dh, true, who);
    if (!ok) return false;
    if (dw <= 0 || dh <= 0 || dw > 1e6 || dh > 1e6 || dw != std::floor(dw) ||
        dh != std::floor(dh)) {
      Error(who + ": width and height must be whole numbers above 0");
      return false;
    }
    w = static_cast<int>(dw);
    h = static_cast<int>(dh);
    return true;
  }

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
    Text(v, "atlas", s.atlas, false, who);
    if (!s.atlas.empty()) {
      auto it = c_.atlases_.index.find(AssetCatalogue::Lower(s.atlas));
      if (it == c_.atlases_.index.end()) {
        Error(who + ": atlas \"" + s.atlas + "\" is not in \"atlases\"");
      } else {
        AtlasAsset& atlas = c_.atlases_.items[it->second];
        s.atlas = atlas.name;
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
    e.lifetime = static_cast<float>(life);
    Bool(v, "loop", e.loop, who);
    Add(c_.effects_, std::move(e), "effect");
  }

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
      ctrl = v.end();
    }
    Controller(m, ctrl != v.end() ? &*ctrl : nullptr, who);
    if (const auto& check = TheModelCheck()) {
      if (std::optional<std::string> refused = check(m)) {
        Error(who + ": " + *refused + "; the model is left out");
        return;
      }
    }
    Add(c_.models_, std::move(m), "model");
  }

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
          if (t < 0 || t > len + 1e-6) {
            Error(ew + ": time " + std::to_string(t) + " is outside 0.." + std::to_string(len));
            continue;
          }
          e.time = static_cast<float>(std::min(t, len));
          clip.events.push_back(std::move(e));
        }
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimEventData& a, const AnimEventData& b) { return a.time < b.time; });
      }
    }
    m.clips.push_back(std::move(clip));
  }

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
    if (c.states.empty()) {
      for (const auto& clip : m.clips) c.states.push_back({clip.name, clip.name, 1.f});
    }
    if (cj) {
      std::string def;
      if (Text(*cj, "default", def, false, cw) && !def.empty()) {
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
    if (s.name.empty() || SameName(s.name, "any") || m.controller.FindState(s.name)) {
      Error(sw + ": the name is empty, reserved or used twice");
      return;
    }
    s.clip = s.name;
    Text(sj, "clip", s.clip, false, sw);
    const AnimClipData* clip = m.FindClip(s.clip);
    if (!clip) {
      Error(sw + ": clip \"" + s.clip + "\" is not a clip of the model");
      return;
    }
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
      if (!Bool(tj, "value", t.boolValue, tw)) return;
    } else if (tj.contains("exitTime")) {
      t.condition = AnimConditionKind::ExitTime;
      double e = 1;
      if (!Number(tj, "exitTime", e, true, tw)) return;
      if (e < 0) {
        Error(tw + ": \"exitTime\" must not be negative");
        return;
      }
      t.exitTime = static_cast<float>(e);
    } else {
      bool isFloat = tj.contains("float");
      if (!param(isFloat ? AnimParameterType::Float : AnimParameterType::Int,
                 isFloat ? "float" : "int")) {
        return;
      }
      int tests = 0;
      double value = 0;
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

void AssetCatalogue::Clear() { *this = AssetCatalogue(); }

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
  source_ = path;
  return ok;
}

bool AssetCatalogue::LoadText(std::string_view text, std::vector<std::string>* errors) {
  Clear();
  std::vector<std::string> found;
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    found.push_back("the catalogue is not a JSON object");
  } else {
    CatalogueReader(*this, found).Read(doc);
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

std::vector<AssetKind> AssetCatalogue::KindsOf(std::string_view name) const {
  std::vector<AssetKind> out;
  for (AssetKind k : {AssetKind::Model, AssetKind::Effect, AssetKind::Panel, AssetKind::Prefab,
                      AssetKind::Sprite, AssetKind::Atlas, AssetKind::Texture, AssetKind::Sound}) {
    if (Contains(k, name)) out.push_back(k);
  }
  return out;
}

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

std::size_t AssetCatalogue::Count(AssetKind kind) const { return Names(kind).size(); }

}  // namespace engine

/*
 * Builds and checks the immutable-looking data that animators play: clips, states, parameters and
 * transitions, joined by list index instead of name. Creation runs in a fixed order, clips,
 * parameters, states, transitions, default state, because each step looks up indexes made by the
 * ones before. Bad entries are logged and then repaired or left out, so a controller still
 * results. A registry shared by the whole program keeps one controller per model name, filled from
 * a replaceable source or the catalogue.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/anim/ModelAnimation.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kMinClipLength = 1e-3f;

void Problem(const std::string& owner, const std::string& what) {
  Log::Error("animator controller '" + owner + "': " + what);
}

// Playback divides by the clip length, so it must end up positive: a tiny positive length becomes
// 0.001 s, while zero, negative or non-finite ones become 1 s.
void CleanClip(const std::string& owner, AnimationClipData& clip) {
  if (!std::isfinite(clip.length) || clip.length < kMinClipLength) {
    Problem(owner, "clip '" + clip.name + "' has no positive length");
    clip.length = std::isfinite(clip.length) && clip.length > 0.f ? kMinClipLength : 1.f;
  }
  for (auto& e : clip.events) {
    if (!std::isfinite(e.time) || e.time < 0.f || e.time > clip.length) {
      Problem(owner, "event '" + e.name + "' of clip '" + clip.name + "' lies outside the clip");
      e.time = std::isfinite(e.time) ? std::clamp(e.time, 0.f, clip.length) : 0.f;
    }
  }
  // Events are sent in list order, so they must be sorted, and only after their times are clamped.
  // The stable sort keeps the listed order of events at equal times.
  std::stable_sort(
      clip.events.begin(), clip.events.end(),
      [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

// FNV-1a over the bytes, 32 bits wide. The unsigned cast keeps bytes above 127 from being
// sign-extended, and the multiplication wraps by design of the hash.
int StringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

AnimatorControllerPtr RuntimeAnimatorController::Create(
    std::string name, std::vector<AnimationClipData> clips,
    const std::optional<AnimatorControllerData>& data) {
  auto c = std::shared_ptr<RuntimeAnimatorController>(new RuntimeAnimatorController());
  c->name_ = std::move(name);
  for (auto& clip : clips) {
    // The first clip of a name wins. Names must be unique, since states and overrides find clips
    // by name.
    if (c->FindClip(clip.name) >= 0) {
      Problem(c->name_, "clip '" + clip.name + "' is listed twice");
      continue;
    }
    CleanClip(c->name_, clip);
    c->clips_.push_back(std::move(clip));
  }

  auto addState = [&](const std::string& stateName, int clip, float speed) {
    State s;
    s.name = stateName;
    s.nameHash = StringToHash(stateName);
    s.fullPathHash = StringToHash("Base Layer." + stateName);
    s.clip = clip;
    s.speed = std::isfinite(speed) ? speed : 1.f;
    c->states_.push_back(std::move(s));
  };

  if (data) {
    for (const auto& p : data->parameters) {
      if (p.name.empty() || c->FindParameter(StringToHash(p.name)) >= 0) {
        Problem(c->name_, "parameter '" + p.name + "' is empty or listed twice");
        continue;
      }
      c->parameters_.push_back(
          {p.name, StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const auto& s : data->states) {
      if (s.name.empty() || c->FindState(s.name) >= 0) {
        Problem(c->name_, "state '" + s.name + "' is empty or listed twice");
        continue;
      }
      // A state that names no clip plays the clip with its own name. If that is missing too, the
      // state is kept with clip -1.
      const std::string& clipName = s.clip.empty() ? s.name : s.clip;
      int clip = c->FindClip(clipName);
      if (clip < 0)
        Problem(c->name_, "state '" + s.name + "' plays a missing clip '" + clipName + "'");
      addState(s.name, clip, s.speed);
    }
  }
  // Every clip that no state names is a state of its own.
  for (int i = 0; i < static_cast<int>(c->clips_.size()); ++i) {
    const auto& clip = c->clips_[i];
    // The name counts as well as the clip: if state "run" plays clip "run_fast", a separate clip
    // "run" gets no state, which would be a second "run".
    bool used = std::any_of(c->states_.begin(), c->states_.end(),
                            [&](const State& s) { return s.clip == i || s.name == clip.name; });
    if (!used) addState(clip.name, i, 1.f);
  }

  if (data) {
    for (const auto& t : data->transitions) {
      Transition tr;
      // -1 stands for "any state" but is also the answer for a missing one, so the check below
      // compares the text again.
      tr.from = EqualsNoCase(t.from, "any") ? -1 : c->FindState(t.from);
      tr.to = c->FindState(t.to);
      if ((tr.from < 0 && !EqualsNoCase(t.from, "any")) || tr.to < 0) {
        Problem(c->name_, "transition '" + t.from + "' -> '" + t.to + "' names a missing state");
        continue;
      }
      bool ok = true;
      for (const auto& cond : t.conditions) {
        int p = c->FindParameter(StringToHash(cond.parameter));
        if (p < 0) {
          Problem(c->name_, "transition '" + t.from + "' -> '" + t.to +
                                "' tests a missing parameter '" + cond.parameter + "'");
          // One missing parameter drops the whole transition; dropping just the condition would
          // let it fire too easily.
          ok = false;
          break;
        }
        tr.conditions.push_back({cond.mode, p, cond.threshold});
      }
      if (!ok) continue;
      if (t.exitTime) {
        // Exit times are measured in the source state's clip, so a transition from any state
        // cannot have one. Values above 1 are accepted and mean later loops.
        if (tr.from < 0 || !std::isfinite(*t.exitTime) || *t.exitTime < 0.f) {
          Problem(c->name_, "transition '" + t.from + "' -> '" + t.to + "' has a bad exit time");
          continue;
        }
        tr.hasExitTime = true;
        tr.exitTime = *t.exitTime;
      }
      // With nothing to wait for, it would be taken as soon as its source state was entered.
      if (!tr.hasExitTime && tr.conditions.empty()) {
        Problem(c->name_, "transition '" + t.from + "' -> '" + t.to + "' has no condition");
        continue;
      }
      c->transitions_.push_back(std::move(tr));
    }
    if (!data->defaultState.empty()) {
      c->defaultState_ = c->FindState(data->defaultState);
      if (c->defaultState_ < 0)
        Problem(c->name_, "default state '" + data->defaultState + "' is missing");
    }
  }
  // Also the fallback when the named default state is missing. With clips idle, run and states
  // run, idle, clip 0 is idle and state 1 becomes the default.
  if (c->defaultState_ < 0 && !c->states_.empty()) {
    // The first clip's state, else the first state.
    c->defaultState_ = 0;
    if (!c->clips_.empty()) {
      for (int i = 0; i < static_cast<int>(c->states_.size()); ++i)
        if (c->states_[i].clip == 0) {
          c->defaultState_ = i;
          break;
        }
    }
  }
  return c;
}

// The first match wins, by short name or full path. The index returned is what transitions and
// animators store.
int RuntimeAnimatorController::FindState(int hash) const {
  for (int i = 0; i < static_cast<int>(states_.size()); ++i)
    if (states_[i].nameHash == hash || states_[i].fullPathHash == hash) return i;
  return -1;
}

int RuntimeAnimatorController::FindParameter(int hash) const {
  for (int i = 0; i < static_cast<int>(parameters_.size()); ++i)
    if (parameters_[i].nameHash == hash) return i;
  return -1;
}

int RuntimeAnimatorController::FindClip(std::string_view name) const {
  for (int i = 0; i < static_cast<int>(clips_.size()); ++i)
    if (clips_[i].name == name) return i;
  return -1;
}

// The pointer leads into this controller's own clip list, so it must not outlive the controller.
const AnimationClipData* RuntimeAnimatorController::StateClip(int state) const {
  if (state < 0 || state >= static_cast<int>(states_.size())) return nullptr;
  int clip = states_[state].clip;
  return clip >= 0 ? &clips_[clip] : nullptr;
}

AnimatorControllerPtr RuntimeAnimatorController::WithOverrides(
    std::string name, const std::vector<AnimationClipData>& overrides) const {
  // Works on a copy, leaving this controller and its animators as they were. Clips are replaced in
  // place, so the clip indexes in the states stay valid; exit times, being fractions, follow the
  // new lengths.
  auto c = std::make_shared<RuntimeAnimatorController>(*this);
  c->name_ = std::move(name);
  for (const auto& o : overrides) {
    int i = c->FindClip(o.name);
    if (i < 0) {
      Problem(c->name_, "override of a missing clip '" + o.name + "'");
      continue;
    }
    AnimationClipData clip = o;
    CleanClip(c->name_, clip);
    c->clips_[i] = std::move(clip);
  }
  return c;
}

// ---- model controllers ----

namespace {
struct ModelRegistry {
  // Stays set when the cache is cleared; only SetModelSource replaces it.
  RuntimeAnimatorController::ModelSource source;
  std::unordered_map<std::string, AnimatorControllerPtr> cache;
};
ModelRegistry& Models() {
  static ModelRegistry r;
  return r;
}
std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

AnimatorControllerPtr RuntimeAnimatorController::ForModel(std::string_view modelName) {
  auto& r = Models();
  // The key ignores case, but the source receives the name as the caller wrote it.
  std::string key = Lower(modelName);
  if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
  AnimatorControllerPtr c =
      r.source ? r.source(modelName) : ModelAnimation::FromCatalogue(modelName);
  // A failure is not cached, so the next request asks the source again and logs again.
  if (!c) {
    Log::Error("no animation data for model '" + std::string(modelName) + "'");
    return nullptr;
  }
  r.cache.emplace(std::move(key), c);
  return c;
}

void RuntimeAnimatorController::SetModelSource(ModelSource source) {
  Models().source = std::move(source);
  // Controllers from the former source must not be handed out any more. This also drops those
  // added with RegisterModel.
  Models().cache.clear();
}

void RuntimeAnimatorController::RegisterModel(std::string_view modelName,
                                              AnimatorControllerPtr controller) {
  if (!controller) {
    // Registering null removes the entry, and the next ForModel goes back to the source.
    Models().cache.erase(Lower(modelName));
    return;
  }
  Models().cache[Lower(modelName)] = std::move(controller);
}

// Animators keep the controllers they hold. Later requests may get a new object for the same
// model, which SetController then treats as a different controller and starts afresh.
void RuntimeAnimatorController::ClearModelCache() { Models().cache.clear(); }

}  // namespace engine

#include "battle/field/ViewClasses.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/field/CarView.h"
#include "battle/field/EffectView.h"
#include "battle/field/EnemyView.h"
#include "battle/field/NinjaHeroView.h"
#include "battle/field/NinjaView.h"
#include "battle/field/TheBeardView.h"
#include "engine/anim/ModelAnimation.h"
#include "engine/res/ComponentRegistry.h"

namespace game {
namespace {

using engine::TemplateCheck;
using engine::TemplateFields;
using Problem = std::optional<std::string>;

bool HasEnd(const engine::AnimClipData& clip) {
  return std::any_of(clip.events.begin(), clip.events.end(),
                     [](const engine::AnimEventData& e) { return e.name == "end"; });
}

// A clip that the view waits on must end with an "end" event; `needed` clips must exist, the
// others are checked when the model has them. With `param`, the controller must have a bool
// parameter of the clip's name, which is how the battle plays it.
Problem CheckClips(const TemplateCheck& t, const std::vector<std::string>& needed,
                   const std::vector<std::string>& optional, bool param) {
  if (!t.model) return "a " + t.component.className + " belongs on a model";
  auto check = [&](const std::string& name, bool required) -> Problem {
    const engine::AnimClipData* clip = t.model->FindClip(name);
    if (!clip) return required ? Problem("needs a \"" + name + "\" clip") : std::nullopt;
    if (!HasEnd(*clip)) return "the \"" + name + "\" clip needs an \"end\" event";
    if (param) {
      const engine::AnimParameterData* p = t.model->controller.FindParameter(name);
      if (!p || p->type != engine::AnimParameterType::Bool)
        return "the \"" + name + "\" clip needs a bool parameter of its name";
    }
    return std::nullopt;
  };
  for (const auto& name : needed)
    if (Problem p = check(name, true)) return p;
  for (const auto& name : optional)
    if (Problem p = check(name, false)) return p;
  return std::nullopt;
}

Problem UnitClips(const TemplateCheck& t) {
  return CheckClips(t, {"die"}, {"attack1", "attack2", "skill1", "skill2", "taunt"}, true);
}
Problem BlinkerClips(const TemplateCheck& t) {
  return CheckClips(t, {"die", "skill1"}, {"attack1", "attack2", "skill2", "taunt"}, true);
}
Problem CarClips(const TemplateCheck& t) {
  return CheckClips(t, {"Pose1Boom", "Pose2Boom", "Pose3Boom"}, {}, false);
}
Problem OnEffect(const TemplateCheck& t) {
  if (t.kind != engine::AssetKind::Effect) return std::string("an EffectView belongs on an effect");
  return std::nullopt;
}

engine::AnimatorControllerPtr Controller(const TemplateFields& f, const char* field) {
  const std::string model = f.Text(field);
  return model.empty() ? nullptr : engine::ModelAnimation::FromCatalogue(model);
}

// Fields of every unit view: "Vehecle" (path), "PosArr" (paths by PlayerPos, null for none),
// "OriShow", and "Aoc_Moto" / "Aoc" (models whose controllers ride and walk).
template <class V>
void RegisterUnit(const char* name, engine::ComponentRegistry::CheckFn check) {
  engine::ComponentRegistry::Register<V>(
      name,
      [](V& v, const TemplateFields& f) {
        v.Vehecle = f.Object("Vehecle");
        v.PosArr.clear();
        for (engine::Transform* t : f.Transforms("PosArr")) v.PosArr.emplace_back(t);
        v.OriShow = f.Bool("OriShow", false);
        v.Aoc_Moto = Controller(f, "Aoc_Moto");
        v.Aoc = Controller(f, "Aoc");
      },
      std::move(check));
}

}  // namespace

void ViewClasses::Register() {
  engine::ComponentRegistry::Register<Base::View>("View");
  RegisterUnit<PlayerView>("PlayerView", UnitClips);
  RegisterUnit<EnemyView>("EnemyView", UnitClips);
  RegisterUnit<NinjaView>("NinjaView", BlinkerClips);
  RegisterUnit<NinjaHeroView>("NinjaHeroView", BlinkerClips);
  RegisterUnit<TheBeardView>("TheBeardView", UnitClips);
  // "shadow" (path) and "tails" (paths).
  engine::ComponentRegistry::Register<CarView>(
      "CarView",
      [](CarView& v, const TemplateFields& f) {
        v.shadow = f.Object("shadow");
        v.tails.clear();
        for (engine::GameObject* t : f.Objects("tails")) v.tails.emplace_back(t);
      },
      CarClips);
  engine::ComponentRegistry::Register<EffectView>("EffectView", {}, OnEffect);
}

}  // namespace game

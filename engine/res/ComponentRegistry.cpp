/*
 * Reads the component fields of asset templates and keeps the table of component classes that
 * templates can name. RegisterClass fills one process-wide map; Add looks a class up there, puts
 * the component on the object and hands its configure step a TemplateFields over the template data
 * and the copy's root. The typed getters mostly go through Get, which tells a missing field
 * (silent) from one of the wrong kind (logged), and both give the fallback. Object paths are
 * resolved against the copy being built, so the results point into that copy and not into the
 * template.
 */
#include "engine/res/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {

// Names match exactly, letter case included, and the first of two equal names wins. The pointer
// refers into `fields`, so it lasts only while that container is unchanged.
const TemplateValue* TemplateComponentData::Field(std::string_view name) const {
  for (const auto& [key, value] : fields) {
    if (key == name) return &value;
  }
  return nullptr;
}

// Walks down one path part at a time, taking the first child with that exact name. An empty path
// gives this node itself.
const TemplateNode* TemplateNode::Find(std::string_view path) const {
  const TemplateNode* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skips empty parts, so "/body//gun/" finds the same node as "body/gun".
    if (part.empty()) continue;
    auto it = std::find_if(at->children.begin(), at->children.end(),
                           [&](const TemplateNode& c) { return c.name == part; });
    if (it == at->children.end()) return nullptr;
    at = &*it;
  }
  return at;
}

namespace {

// `configure` and `check` may be empty and are tested before use; `add` is called without a test.
struct ClassEntry {
  ComponentRegistry::AddFn add;
  ComponentRegistry::ConfigureFn configure;
  ComponentRegistry::CheckFn check;
};

// A function-local static is built on first use, so registering works even during static
// initialisation of another source file. std::less<> allows lookups by string_view without
// building a string.
std::map<std::string, ClassEntry, std::less<>>& Classes() {
  static std::map<std::string, ClassEntry, std::less<>> classes;
  return classes;
}

// The words are chosen to fit Get's message, as in "is a text, not a number".
const char* KindName(TemplateValue::Kind kind) {
  switch (kind) {
    case TemplateValue::Kind::Null:
      return "null";
    case TemplateValue::Kind::Bool:
      return "true or false";
    case TemplateValue::Kind::Number:
      return "a number";
    case TemplateValue::Kind::Text:
      return "a text";
    case TemplateValue::Kind::List:
      return "a list";
  }
  return "a value";
}

}  // namespace

void TemplateFields::Report(std::string_view field, std::string_view problem) const {
  Log::Error("Template '" + asset_ + "', " + data_.className + " field \"" + std::string(field) +
             "\": " + std::string(problem));
}

// A field holding null counts as present: it is logged as the wrong kind, whereas Resolve accepts
// null silently.
const TemplateValue* TemplateFields::Get(std::string_view field, TemplateValue::Kind kind,
                                         const char* what) const {
  const TemplateValue* v = data_.Field(field);
  if (!v) return nullptr;
  if (v->kind != kind) {
    Report(field, std::string("is ") + KindName(v->kind) + ", not " + what);
    return nullptr;
  }
  return v;
}

float TemplateFields::Number(std::string_view field, float fallback) const {
  const TemplateValue* v = Get(field, TemplateValue::Kind::Number, "a number");
  return v ? static_cast<float>(v->number) : fallback;
}

int TemplateFields::Int(std::string_view field, int fallback) const {
  const TemplateValue* v = Get(field, TemplateValue::Kind::Number, "a number");
  if (!v) return fallback;
  // The range is tested before the cast because converting a floating-point value that does not
  // fit in an int is undefined behaviour. Fractions within the range are cut toward zero: 2.9
  // gives 2 and -2.9 gives -2.
  if (v->number < -2147483648.0 || v->number > 2147483647.0) {
    Report(field, "is out of the range of a whole number");
    return fallback;
  }
  return static_cast<int>(v->number);
}

bool TemplateFields::Bool(std::string_view field, bool fallback) const {
  const TemplateValue* v = Get(field, TemplateValue::Kind::Bool, "true or false");
  return v ? v->boolean : fallback;
}

std::string TemplateFields::Text(std::string_view field, std::string fallback) const {
  const TemplateValue* v = Get(field, TemplateValue::Kind::Text, "a text");
  return v ? v->text : fallback;
}

// All or nothing: [1, 2, "x"] read as numbers logs one error and gives an empty list, not [1, 2].
// An empty result can therefore also mean a missing field or an empty list.
template <class T, class Pick>
std::vector<T> TemplateFields::ListOf(std::string_view field, TemplateValue::Kind kind,
                                      const char* what, Pick pick) const {
  std::vector<T> out;
  const TemplateValue* v = Get(field, TemplateValue::Kind::List, "a list");
  if (!v) return out;
  for (const auto& x : v->list) {
    if (x.kind != kind) {
      Report(field, std::string("holds something that is not ") + what);
      return {};
    }
    out.push_back(pick(x));
  }
  return out;
}

std::vector<float> TemplateFields::Numbers(std::string_view field) const {
  return ListOf<float>(field, TemplateValue::Kind::Number, "a number",
                       [](const TemplateValue& x) { return static_cast<float>(x.number); });
}

std::vector<std::string> TemplateFields::Texts(std::string_view field) const {
  return ListOf<std::string>(field, TemplateValue::Kind::Text, "a text",
                             [](const TemplateValue& x) { return x.text; });
}

std::optional<Vector3> TemplateFields::Vector(std::string_view field) const {
  // Tested first so that a missing field stays silent; Numbers would return an empty list for it,
  // which the size test below would report.
  if (!Has(field)) return std::nullopt;
  std::vector<float> n = Numbers(field);
  if (n.size() != 3) {
    Report(field, "is not a list of three numbers");
    return std::nullopt;
  }
  return Vector3(n[0], n[1], n[2]);
}

GameObject* TemplateFields::Resolve(const TemplateValue& v, std::string_view field) const {
  if (v.kind == TemplateValue::Kind::Null) return nullptr;
  if (v.kind != TemplateValue::Kind::Text) {
    Report(field, std::string("is ") + KindName(v.kind) + ", not a path");
    return nullptr;
  }
  // An empty path and "." both mean the root of the copy.
  if (v.text.empty() || v.text == ".") return &root_;
  Transform* t = root_.transform()->Find(v.text);
  if (!t) {
    Report(field, "no object at \"" + v.text + "\"");
    return nullptr;
  }
  return t->gameObject();
}

GameObject* TemplateFields::Object(std::string_view field) const {
  const TemplateValue* v = data_.Field(field);
  return v ? Resolve(*v, field) : nullptr;
}

Transform* TemplateFields::TransformOf(std::string_view field) const {
  GameObject* go = Object(field);
  return go ? go->transform() : nullptr;
}

// Unresolved entries stay in the list as null, so positions match the template: ["gun", null,
// "nowhere"] gives three entries, the last one null with an error logged if no such object exists.
std::vector<GameObject*> TemplateFields::Objects(std::string_view field) const {
  std::vector<GameObject*> out;
  const TemplateValue* v = Get(field, TemplateValue::Kind::List, "a list of paths");
  if (!v) return out;
  for (const auto& x : v->list) out.push_back(Resolve(x, field));
  return out;
}

std::vector<Transform*> TemplateFields::Transforms(std::string_view field) const {
  std::vector<Transform*> out;
  for (GameObject* go : Objects(field)) out.push_back(go ? go->transform() : nullptr);
  return out;
}

bool ComponentRegistry::RegisterClass(const std::string& className, AddFn add,
                                      ConfigureFn configure, CheckFn check) {
  if (className.empty()) {
    Log::Error("A component class needs a name to be registered");
    return false;
  }
  auto& classes = Classes();
  if (classes.count(className)) {
    Log::Warning("Component class '" + className + "' registered again: replaced");
  }
  // Only a class with a check gets this warning, since without one the earlier load skipped
  // nothing.
  if (check && AssetCatalogue::ClassNamedByALoad(className)) {
    Log::Warning("Component class '" + className +
                 "' registered after a catalogue that names it was loaded: its check did not run "
                 "on that catalogue");
  }
  // Replacing assigns into the existing map entry, so a pointer obtained earlier from CheckOf
  // stays valid but then refers to the new check.
  classes[className] = ClassEntry{std::move(add), std::move(configure), std::move(check)};
  return true;
}

bool ComponentRegistry::Contains(std::string_view className) {
  return Classes().find(className) != Classes().end();
}

// The pointer leads into the registry itself and dangles once Unregister removes the class.
const ComponentRegistry::CheckFn* ComponentRegistry::CheckOf(std::string_view className) {
  auto it = Classes().find(className);
  if (it == Classes().end() || !it->second.check) return nullptr;
  return &it->second.check;
}

Component* ComponentRegistry::Add(GameObject& go, const TemplateComponentData& data,
                                  GameObject& root, const std::string& assetName) {
  auto it = Classes().find(data.className);
  if (it == Classes().end()) {
    Log::Error("Template '" + assetName + "': component class '" + data.className +
               "' is not registered; the object is built without it");
    return nullptr;
  }
  // Copies of the entry: a configure step may register classes.
  ClassEntry entry = it->second;
  Component* c = entry.add(go);
  // The TemplateFields is a temporary holding references to `data` and `root`, so a configure step
  // must read what it needs now and not keep it. When `add` gives null, configuring is skipped and
  // null is returned.
  if (c && entry.configure) entry.configure(*c, TemplateFields(data, root, assetName));
  return c;
}

bool ComponentRegistry::Unregister(std::string_view className) {
  auto it = Classes().find(className);
  if (it == Classes().end()) return false;
  Classes().erase(it);
  return true;
}

// The map is ordered, so the names come out sorted by character value, not in order of
// registration.
std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : Classes()) out.push_back(name);
  return out;
}

}  // namespace engine

/*
 * Keeps the registered panel classes and the open panels, and takes each panel through its life
 * from creation to destruction. Opening looks up a registration, creates an object under the
 * wanted layer, lets the maker add the panel, and then calls OnInit, OnOpen and OnShow. Closing
 * takes the panel off the open list, calls OnHide and OnClose, runs its cleanups and destroys the
 * object. All state sits in one static struct that refers to scene objects by handle, because
 * callbacks and scene changes may destroy them at any point.
 */
#include "engine/panels/UIManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Registration {
  std::type_index type;
  std::string name;
  UILayer layer;
  UIManager::Maker make;
};

struct OpenEntry {
  std::string name;
  std::type_index type;
  Handle<UIPanel> panel;
};

struct State {
  std::vector<Registration> registrations;
  std::vector<OpenEntry> open;
  Handle<GameObject> root;
  // Indexed by UILayer value, not by the order in which the layers are created.
  Handle<Transform> layers[3];
};

State& S() {
  static State s;
  return s;
}

// By UILayer value.
constexpr int kLayerSorting[3] = {0, 100, -100};
constexpr const char* kLayerNames[3] = {"CommonLayer", "PopUpLayer", "BackgroundLayer"};

// Anchors at opposite corners with no size delta make the rectangle fill its parent and follow its
// size.
void Stretch(RectTransform* rt) {
  rt->SetAnchorMin({0.f, 0.f});
  rt->SetAnchorMax({1.f, 1.f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({0.f, 0.f});
  rt->SetAnchoredPosition({0.f, 0.f});
}

// Drops entries whose panel object is gone (destroyed by a scene reset, say).
void Prune() {
  // Panels lost this way get no OnHide or OnClose from here; only their entries go.
  auto& open = S().open;
  open.erase(std::remove_if(open.begin(), open.end(),
                            [](const OpenEntry& e) { return !e.panel.IsAliveAndNotPending(); }),
             open.end());
}

std::string TypeName(std::type_index type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The demangled name is used only when the call succeeded; otherwise the raw type name stands
  // in. The buffer comes from malloc and must be freed here, and freeing null is harmless.
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

// The pointer leads into the registration list and holds only until that list changes.
const Registration* FindByType(std::type_index type) {
  for (const auto& r : S().registrations)
    if (r.type == type) return &r;
  return nullptr;
}
const Registration* FindByName(std::string_view name) {
  for (const auto& r : S().registrations)
    if (r.name == name) return &r;
  return nullptr;
}
OpenEntry* OpenOf(std::type_index type) {
  // Pruning first means that a class whose panel was destroyed counts as not open and can be made
  // anew.
  Prune();
  for (auto& e : S().open)
    if (e.type == type) return &e;
  return nullptr;
}

}  // namespace

UIPanel* UIManager::OpenWith(std::type_index type, const std::string& name, UILayer layer,
                             const Maker& make, std::shared_ptr<UIPanelData> data) {
  // A class has one open instance. Opening it again swaps in new data if given, makes a hidden
  // panel visible and calls OnOpen, but not OnInit or OnShow; the layer argument counts only for a
  // new panel.
  if (OpenEntry* e = OpenOf(type)) {
    UIPanel* p = e->panel.Get();
    Handle<UIPanel> handle(p);
    if (data) p->data_ = std::move(data);
    if (!p->shown_) {
      p->shown_ = true;
      p->gameObject()->SetActive(true);
    }
    p->OnOpen();
    // OnOpen may close or destroy the panel, and the caller must not get a pointer to it then.
    return handle.IsAliveAndNotPending() && p->open_ ? p : nullptr;
  }
  Transform* parent = UIManager::LayerRoot(layer);
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  Stretch(rt);
  go->transform()->SetAsLastSibling();
  UIPanel* panel = make(*go);
  if (!panel) {
    Log::Error("[UIManager] panel " + name + " was not made");
    // Removes the object at once, so no empty child stays on the layer.
    DestroyImmediate(go);
    return nullptr;
  }
  Handle<UIPanel> handle(panel);
  panel->panelName_ = name;
  panel->layer_ = layer;
  panel->data_ = data ? std::move(data) : panel->CreateDefaultData();
  panel->open_ = true;
  // Listed before OnInit, so a callback that asks for this class finds this instance instead of
  // making a second one.
  S().open.push_back({name, type, handle});
  panel->OnInit(panel->data_.get());
  if (!handle.IsAliveAndNotPending() || !panel->open_) return nullptr;  // closed itself
  panel->OnOpen();
  if (!handle.IsAliveAndNotPending() || !panel->open_) return nullptr;
  // Set only after OnInit and OnOpen, so a panel that closes itself in either of them gets no
  // OnHide for a showing that never happened.
  panel->shown_ = true;
  panel->OnShow();
  return handle.IsAliveAndNotPending() ? panel : nullptr;
}

bool UIManager::RegisterType(std::type_index type, const std::string& name, UILayer layer,
                             Maker make) {
  if (name.empty() || !make) {
    Log::Error("[UIManager] a panel needs a name and a maker");
    return false;
  }
  auto& regs = S().registrations;
  // Both type and name stay unique. With A as "x" and B as "y" registered, registering A as "y"
  // removes both old entries. Panels already open are not touched.
  regs.erase(
      std::remove_if(regs.begin(), regs.end(),
                     [&](const Registration& r) { return r.type == type || r.name == name; }),
      regs.end());
  regs.push_back({type, name, layer, std::move(make)});
  return true;
}

bool UIManager::IsRegistered(std::string_view name) { return FindByName(name) != nullptr; }

void UIManager::Unregister(std::string_view name) {
  auto& regs = S().registrations;
  regs.erase(std::remove_if(regs.begin(), regs.end(),
                            [&](const Registration& r) { return r.name == name; }),
             regs.end());
}

UIPanel* UIManager::OpenType(std::type_index type, const UILayer* layer,
                             std::shared_ptr<UIPanelData> data) {
  const Registration* reg = FindByType(type);
  if (!reg) {
    Log::Error("[UIManager] no panel registered for class " + TypeName(type));
    return nullptr;
  }
  // A null layer pointer means that the caller named none, so the registered layer is used.
  return OpenWith(reg->type, reg->name, layer ? *layer : reg->layer, reg->make, std::move(data));
}

UIPanel* UIManager::OpenByName(std::string_view name, std::shared_ptr<UIPanelData> data) {
  const Registration* reg = FindByName(name);
  if (!reg) {
    Log::Error("[UIManager] no panel registered as " + std::string(name));
    return nullptr;
  }
  return OpenWith(reg->type, reg->name, reg->layer, reg->make, std::move(data));
}

UIPanel* UIManager::OpenByName(std::string_view name, UILayer layer,
                               std::shared_ptr<UIPanelData> data) {
  const Registration* reg = FindByName(name);
  if (!reg) {
    Log::Error("[UIManager] no panel registered as " + std::string(name));
    return nullptr;
  }
  return OpenWith(reg->type, reg->name, layer, reg->make, std::move(data));
}

UIPanel* UIManager::GetType(std::type_index type) {
  OpenEntry* e = OpenOf(type);
  return e ? e->panel.Get() : nullptr;
}

UIPanel* UIManager::GetByName(std::string_view name) {
  Prune();
  for (auto& e : S().open)
    if (e.name == name) return e.panel.Get();
  return nullptr;
}

void UIManager::CloseByName(std::string_view name) { ClosePanel(GetByName(name)); }

void UIManager::ClosePanel(UIPanel* panel) {
  if (!panel || !panel->open_) return;
  Handle<UIPanel> handle(panel);
  auto& open = S().open;
  // The entry goes before any callback runs, so lookups from inside OnHide or OnClose no longer
  // find this panel.
  open.erase(std::remove_if(open.begin(), open.end(),
                            [&](const OpenEntry& e) { return e.panel.Get() == panel; }),
             open.end());
  if (panel->shown_) {
    panel->shown_ = false;
    panel->OnHide();
  }
  // OnHide and OnClose may destroy the panel, so the handle is checked after each before the panel
  // is touched again.
  if (!handle) return;
  // Cleared before OnClose, so a close requested from inside it returns at the top.
  panel->open_ = false;
  panel->OnClose();
  if (!handle) return;
  panel->RunCleanups();
  Destroy(panel->gameObject());
}

void UIManager::CloseAll() {
  Prune();
  // ClosePanel erases from the open list, so the loop runs over a copy. Handles skip panels that
  // an earlier callback destroyed, and a panel opened by a callback is not in the copy and stays
  // open.
  std::vector<Handle<UIPanel>> panels;
  for (auto& e : S().open) panels.push_back(e.panel);
  for (auto& p : panels)
    if (p) ClosePanel(p.Get());
}

std::vector<UIPanel*> UIManager::OpenPanels() {
  Prune();
  std::vector<UIPanel*> out;
  for (auto& e : S().open) out.push_back(e.panel.Get());
  return out;
}

GameObject* UIManager::Root() {
  State& s = S();
  // When the root is gone or about to go, a new one is built and all three layer handles are
  // replaced with it.
  if (s.root.IsAliveAndNotPending()) return s.root.Get();
  GameObject* root = GameObject::Create("UIRoot");
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 0;
  // Panels are laid out for the default portrait screen; another screen (a window) scales them
  // to its width.
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {static_cast<float>(Screen::kDefaultWidth),
                                 static_cast<float>(Screen::kDefaultHeight)};
  scaler->matchWidthOrHeight = 0.f;
  root->AddComponent<GraphicRaycaster>();
  DontDestroyOnLoad(root);
  // Children in drawing order: background, common, pop-up.
  for (int i : {2, 0, 1}) {
    GameObject* layer = GameObject::Create(kLayerNames[i], root->transform());
    auto* rt = layer->AddComponent<RectTransform>();
    Stretch(rt);
    auto* c = layer->AddComponent<Canvas>();
    // Lets the layer's canvas sort by its own order, -100, 0 or 100, instead of taking the root's.
    c->overrideSorting = true;
    c->sortingOrder = kLayerSorting[i];
    layer->AddComponent<GraphicRaycaster>();
    s.layers[i] = Handle<Transform>(layer->transform());
  }
  s.root = Handle<GameObject>(root);
  return root;
}

Transform* UIManager::LayerRoot(UILayer layer) {
  // Called for its effect: it rebuilds a lost root, so the handle read next belongs to a living
  // layer.
  Root();
  return S().layers[static_cast<int>(layer)].Get();
}

Canvas* UIManager::RootCanvas() { return Root()->GetComponent<Canvas>(); }

void UIManager::Reset() {
  State& s = S();
  // Only the records are dropped: no object is destroyed and no panel callback runs. The next use
  // of Root() builds a new root.
  s.open.clear();
  s.registrations.clear();
  s.root.Reset();
  for (auto& layer : s.layers) layer.Reset();
}

}  // namespace engine

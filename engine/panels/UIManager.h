#pragma once
// The panel manager: opens screens by class (or by name) on the common or the pop-up layer
// of "UIRoot", returns the open instance, hides, shows and closes them.
//
//   UIManager::Register<UISetting>("UISetting", UILayer::PopUp, [](GameObject& root, UISetting&) {
//     ...build the layout under root...
//   });
//   UISetting* s = UIManager::Open<UISetting>();            // on its registered layer
//   UIManager::Close<UISetting>();
//
// A class nobody registered cannot be opened: an error is logged and null returned, so callers
// of screens that are not built go on. Opening one panel never hides another; the pop-up layer
// lies above the common layer, and within a layer the newest opened panel lies on top.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/panels/UIPanel.h"

namespace engine {

class Canvas;

class UIManager {
 public:
  using Builder = std::function<void(GameObject& root, UIPanel& panel)>;
  using Maker = std::function<UIPanel*(GameObject& root)>;

  template <class T, class Build>
  static bool Register(const std::string& name, UILayer defaultLayer, Build build) {
    static_assert(std::is_base_of_v<UIPanel, T>, "panels derive from UIPanel");
    Maker make = [build](GameObject& root) -> UIPanel* {
      T* panel = root.AddComponent<T>();
      build(root, *panel);
      return panel;
    };
    return RegisterType(std::type_index(typeid(T)), name, defaultLayer, std::move(make));
  }
  // A panel class whose layout is built by the panel itself (in OnInit or Awake).
  template <class T>
  static bool Register(const std::string& name, UILayer defaultLayer) {
    return Register<T>(name, defaultLayer, [](GameObject&, T&) {});
  }
  static bool IsRegistered(std::string_view name);
  static void Unregister(std::string_view name);

  // Opens on the registered layer, or on `layer`. Null when the class is not registered.
  template <class T>
  static T* Open(std::shared_ptr<UIPanelData> data = nullptr) {
    return dynamic_cast<T*>(OpenType(std::type_index(typeid(T)), nullptr, std::move(data)));
  }
  template <class T>
  static T* Open(UILayer layer, std::shared_ptr<UIPanelData> data = nullptr) {
    return dynamic_cast<T*>(OpenType(std::type_index(typeid(T)), &layer, std::move(data)));
  }
  static UIPanel* OpenByName(std::string_view name, std::shared_ptr<UIPanelData> data = nullptr);
  static UIPanel* OpenByName(std::string_view name, UILayer layer,
                             std::shared_ptr<UIPanelData> data = nullptr);

  // The open panel of a class (shown or hidden), or null.
  template <class T>
  static T* Get() {
    return dynamic_cast<T*>(GetType(std::type_index(typeid(T))));
  }
  static UIPanel* GetByName(std::string_view name);
  template <class T>
  static bool IsOpen() {
    return Get<T>() != nullptr;
  }
  // Open and shown, and its object active in the hierarchy.
  template <class T>
  static bool IsOpenAndActive() {
    UIPanel* p = Get<T>();
    return p && p->isShown() && p->gameObject()->activeInHierarchy();
  }

  template <class T>
  static void Hide() {
    if (UIPanel* p = Get<T>()) p->Hide();
  }
  template <class T>
  static void Show() {
    if (UIPanel* p = Get<T>()) p->Show();
  }
  // Closing a class that is not open does nothing.
  template <class T>
  static void Close() {
    ClosePanel(Get<T>());
  }
  static void CloseByName(std::string_view name);
  static void ClosePanel(UIPanel* panel);
  static void CloseAll();

  // Open panels, oldest first.
  static std::vector<UIPanel*> OpenPanels();

  // "UIRoot" and its layers, made on first use (kept across scene loads).
  static GameObject* Root();
  static Transform* LayerRoot(UILayer layer);
  static Canvas* RootCanvas();

  // Forgets the open panels and the registrations (tests).
  static void Reset();

 private:
  static bool RegisterType(std::type_index type, const std::string& name, UILayer layer,
                           Maker make);
  static UIPanel* OpenType(std::type_index type, const UILayer* layer,
                           std::shared_ptr<UIPanelData> data);
  static UIPanel* GetType(std::type_index type);
  static UIPanel* OpenWith(std::type_index type, const std::string& name, UILayer layer,
                           const Maker& make, std::shared_ptr<UIPanelData> data);
};

}  // namespace engine

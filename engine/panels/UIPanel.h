#pragma once
// Base of every screen opened through the UIManager, and of the small bindable item views.
//
// Hook order of a panel's life:
//   OnInit(data)  once, when it is first opened (data: the record given, or CreateDefaultData())
//   OnOpen()      right after OnInit, and at every later opening
//   OnShow()      after OnOpen, and after every Show() of a hidden panel
//   OnHide()      on Hide(), and before OnClose() when a shown panel is closed
//   OnClose()     once, when the panel is closed; then the close clean-ups run and the object
//                 is destroyed at the end of the frame
// Opening a class that is already open keeps the instance: the new record (when one is given)
// replaces the old one, a hidden panel is shown again, and only OnOpen() runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

// Background lies below Common, PopUp above it.
enum class UILayer { Common = 0, PopUp = 1, Background = 2 };

// Base of the panels' data records (UI<Name>Data).
class UIPanelData {
 public:
  virtual ~UIPanelData() = default;
};

// Finding the controls of a layout by their names.
class UIBindable : public UIBehaviour {
 public:
  // The child at `path` (relative, "Top/BtnClose"), or null with an error naming the view.
  Transform* FindControl(std::string_view path) const;
  template <class T>
  T* FindControl(std::string_view path) const {
    Transform* t = FindControl(path);
    if (!t) return nullptr;
    T* c = t->gameObject()->template GetComponent<T>();
    if (!c) ReportMissing(path, "component");
    return c;
  }

 protected:
  UIBindable() = default;
  UIBindable(const UIBindable&) = default;

 private:
  void ReportMissing(std::string_view path, std::string_view what) const;
};

// Small bindable item view (a list cell, a card) with the component name it was made for.
class UIItemBase : public UIBindable {
 public:
  const std::string& componentName() const { return componentName_; }
  void SetComponentName(std::string name) { componentName_ = std::move(name); }

 protected:
  UIItemBase() = default;
  UIItemBase(const UIItemBase&) = default;

 private:
  std::string componentName_;
};

class UIPanel : public UIBindable {
 public:
  ~UIPanel() override;

  const std::string& panelName() const { return panelName_; }
  UILayer layer() const { return layer_; }
  bool isOpen() const { return open_; }
  // Open and not hidden.
  bool isShown() const { return open_ && shown_; }

  UIPanelData* panelData() const { return data_.get(); }
  template <class T>
  T* GetData() const {
    return dynamic_cast<T*>(data_.get());
  }

  void Show();
  void Hide();
  // Closes this panel through the manager.
  void CloseSelf();

  // Runs at close (and if the object is destroyed first): listener removal and the like.
  void AddCloseCleanup(std::function<void()> fn);

 protected:
  UIPanel() = default;

  virtual std::shared_ptr<UIPanelData> CreateDefaultData() const {
    return std::make_shared<UIPanelData>();
  }
  virtual void OnInit(UIPanelData* data) { (void)data; }
  virtual void OnOpen() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnClose() {}

  void OnDestroy() override;

 private:
  friend class UIManager;
  void RunCleanups();

  std::string panelName_;
  UILayer layer_ = UILayer::Common;
  std::shared_ptr<UIPanelData> data_;
  std::vector<std::function<void()>> cleanups_;
  bool open_ = false;
  bool shown_ = false;
};

}  // namespace engine

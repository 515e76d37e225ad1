#pragma once
// The home pages that have no content yet: the functions tab's page, the arena tab's page and a
// third page that nothing opens. Each keeps its (empty) data record and does nothing when opened,
// shown, hidden or closed.
#include <memory>

#include "engine/panels/UIPanel.h"

namespace game {

// A page with its own empty data record.
template <class Data>
class UIEmptyPage : public engine::UIPanel {
 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override {
    return std::make_shared<Data>();
  }
};

class UIMainFuncData : public engine::UIPanelData {};
class UIMainFunc : public UIEmptyPage<UIMainFuncData> {
 public:
  static constexpr const char* kName = "UIMainFunc";
};

class UIMainMore3Data : public engine::UIPanelData {};
class UIMainMore3 : public UIEmptyPage<UIMainMore3Data> {
 public:
  static constexpr const char* kName = "UIMainMore3";
};

class UIMainMore1Data : public engine::UIPanelData {};
class UIMainMore1 : public UIEmptyPage<UIMainMore1Data> {
 public:
  static constexpr const char* kName = "UIMainMore1";
};

// Registers the three pages (common layer), each a full-screen backdrop.
void RegisterEmptyPages();

}  // namespace game

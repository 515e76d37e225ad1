#pragma once
// The map page's treasure box button: shows at a glance the state of the two box queues (an
// empty slot, a ready box of one kind, or the countdown of the box that opens soonest). The
// state is decided at each rebuild (activated, the map tab selected, RefreshBoxSlot); between
// rebuilds only the countdown text moves. The page that holds it places it with Build.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace game {

class ItemBoxSlot : public engine::UIItemBase {
 public:
  // The tab text of "OnSelectedTab" that rebuilds the slot.
  static constexpr const char* kMapTab = "UIMainMap";

  // Builds a slot named `name` under `parent` at `pos`, rebuilt at once; its object carries the
  // button the page binds.
  static ItemBoxSlot* Build(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos = {});
  // A countdown text of the box screens: "hh:mm:ss" from an hour up, "mm:ss" from a minute up,
  // "ss" below (each part two digits at least); none at 0 seconds or less.
  static std::optional<std::string> TimeText(std::int64_t seconds);
  // Rebuilds every slot there is.
  static void RefreshAll();

  // Controls.
  engine::Handle<engine::GameObject> EmptyBox;
  engine::Handle<engine::GameObject> BoxBg;
  engine::Handle<engine::GameObject> TroopBox;
  engine::Handle<engine::GameObject> CapoBox;
  engine::Handle<engine::GameObject> BoxTimeBg;
  engine::Handle<engine::Text> BoxTime;

  // State.
  std::int32_t soldierBoxTime = 0;  // seconds left at the last rebuild
  std::int32_t heroBoxTime = 0;
  std::int32_t shortBoxTime = 0;  // the countdown shown
  float timer = 0.f;

  void InitBoxSlot();
  void RefreshBoxSlot() { InitBoxSlot(); }
  void RefreshBoxTime();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  enum class Counting { None, Troop, Capo };
  Counting counting_ = Counting::None;  // the queue whose countdown shows
};

}  // namespace game

#pragma once
// One row of the battle pass list: the title row at the top (no level item), or one level of
// the season with its two free and two premium reward slots, index badge, rope to the next
// row, claim marks and effects. The list binds a cell's row again each time the cell comes
// into view (InitItem); the row claims only when it is the claimable level, answers other taps
// with a toast or the reward detail, and plays its part of the chained level-up replay.
//
// The screen builds one row as the list's cell template with Build, and hands every bound cell
// its level item (null for the title row), the claimable level and itself as the view.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ResLoader;
}  // namespace engine

namespace game {

struct BattlePassItem;
struct EntityData_ItemCfg;

// What a row asks of the screen that holds it (the pass screen derives from it).
class IBattlePassView {
 public:
  virtual ~IBattlePassView() = default;
  // The reward detail of a slot: `worldPosition` is the slot's reward group, `index` places the
  // pointer: 1 left, 2 right, 3 centre.
  virtual void ShowItemContent(engine::Vector3 worldPosition, const EntityData_ItemCfg& itemCfg,
                               std::int64_t num, int index) = 0;
};

class UiBattlePassItem : public engine::Cloneable<UiBattlePassItem, engine::UIItemBase> {
 public:
  static constexpr const char* kComponentName = "UiBattlePassItem";
  // The height of one row in layout units (the screen's list relies on it).
  static constexpr float ItemHeight = 384.f;
  static constexpr engine::Vector2 kSize{1080.f, ItemHeight};
  static constexpr int kSlotCount = 4;  // 0, 1 free; 2, 3 premium

  UiBattlePassItem();
  UiBattlePassItem(const UiBattlePassItem& other);
  ~UiBattlePassItem() override;

  // The row's layout under `parent`, inactive: a list cell template. A row starts to listen
  // (bus events, slot buttons) when its object first becomes active.
  static UiBattlePassItem* Build(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 pos = {});

  // Children (looked up by InitView).
  engine::Handle<engine::GameObject> TitleRoot;  // "Title"
  engine::Handle<engine::GameObject> TitleRope;  // "Title/rope/Image"
  engine::Handle<engine::GameObject> Root;       // "Root"
  engine::Handle<engine::GameObject> RopeBack;   // "Root/Image": shown below the last level
  engine::Handle<engine::Transform> ProcessBar;  // "Root/rope/Image"
  engine::Handle<engine::GameObject> LvUpEff;    // "Root/LvUpEff"
  engine::Handle<engine::GameObject> ClaimEff;   // "Root/ClaimEff"
  engine::Handle<engine::Transform> IndexBg;     // "Root/Index/Image", the first child
  engine::Handle<engine::Text> IndexText;        // "Root/Index/Text"
  std::array<engine::Handle<engine::Button>, kSlotCount> Items;
  std::array<engine::Handle<engine::Image>, kSlotCount> ItemIcons;
  std::array<engine::Handle<engine::Text>, kSlotCount> ItemNumTexts;
  std::array<engine::Handle<engine::GameObject>, kSlotCount> GetMarks;
  std::array<engine::Handle<engine::Transform>, kSlotCount> ReceiveMarks;
  std::array<engine::Handle<engine::GameObject>, kSlotCount> ReceiveEffs;
  std::array<engine::Handle<engine::GameObject>, kSlotCount> LockMarks;
  std::array<engine::Handle<engine::GameObject>, kSlotCount> SpItemEffs;

  // State of the bound level.
  std::shared_ptr<BattlePassItem> data;  // null: the title row
  int availableLv = 0;
  int lastLv = 0;
  std::array<const EntityData_ItemCfg*, kSlotCount> itemCfgs{};
  std::array<std::int64_t, kSlotCount> itemNums{};
  IBattlePassView* BattlePassView = nullptr;
  bool IsReach = false;
  bool IsVip = false;

  // Binds the row to a level item (null: the title row).
  void InitItem(std::shared_ptr<BattlePassItem> item, int availableLv, IBattlePassView* view);
  void UpdateState(int battlePassLv);
  void UpDateVipState(int battlePassLv, bool isVIP);
  bool IsShowClaim(int lv) const;
  void OnClickItem1(int index);  // free slots 0, 1
  void OnClickItem2(int index);  // premium slots 2, 3
  void ReceiveAward(int index);  // 1 free, 2 premium
  void ShowContent(int index);
  void ShowClaim();
  void OnGetBattlePassItem(int newAvailableLv);
  void PlayeLvUpAnim(int level);
  void ShowHeroInfo(int /*heroId*/) {}

  bool IsTitle() const { return !data; }
  int Level() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void InitView();
  void FillSlot(int slot, std::int32_t itemId, std::int64_t count);
  void ShowSlotMarks(int slot, bool got, bool claim, bool locked);

  std::unique_ptr<engine::ResLoader> resLoader;
};

}  // namespace game

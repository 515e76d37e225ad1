#pragma once
// The card cells: the small views that show one hero or soldier card (head, translated name,
// quality name, stars or number). The base does the common filling; the cells below add a
// hero's level and fragment bar (ItemHero) or a card back with the draw results' reveals
// (ItemSoldierTavern, ItemHeroTavern). Screens fill a cell and never read it back.
#include <cstdint>
#include <memory>

#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ResLoader;
class Transform;
}  // namespace engine

namespace game {

class ItemSoldierBase : public engine::UIItemBase {
 public:
  // A hero id without a row in the hero table is shown as this hero.
  static constexpr std::int32_t kFallbackHeroId = 10401;
  // Up to this value the card shows stars, above it the number.
  static constexpr std::int32_t kStarCount = 3;

  ~ItemSoldierBase() override;

  // Controls; each one is optional.
  engine::Handle<engine::Image> img_head;
  engine::Handle<engine::GameObject> pnl_star;  // its first three children are the stars
  engine::Handle<engine::GameObject> pnl_level;
  engine::Handle<engine::Text> txt_starLevel;
  engine::Handle<engine::Text> txt_name;
  engine::Handle<engine::Text> txt_type;

  // The cell's own loader, released with the cell.
  std::unique_ptr<engine::ResLoader> mResLoader;
  // The quality of the card last shown.
  std::int32_t quality = 0;

  // The common filling: the soldier table with isSoldier, else the hero table.
  void OnInit(const SoldierData& data, bool isSoldier);

  virtual void Init(const SoldierData& data, bool isUnlock) = 0;
  // The cell's reveal and its skip; nothing for a plain cell.
  virtual void PlayAction() {}
  virtual void SkipAction() {}

 protected:
  ItemSoldierBase();
  // A copy shows the same controls (moved to the copy's tree) with a loader of its own.
  ItemSoldierBase(const ItemSoldierBase& other);

  // Lays out the common controls under `face` and binds them to this cell.
  void BuildFace(engine::Transform* face);
};

}  // namespace game

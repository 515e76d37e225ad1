#pragma once
// One card of the card bag: a hero or soldier card with its quality frame, head, stars or
// level, level-up arrow and merge-hint effect. A tap puts the unit on the first free place of
// the trucks; a press held past canDragTime lifts the card, and a drag then carries a copy over
// the bag or the unit's model over the board, where the release drops it by the board's rules;
// a drag begun before the lift scrolls the list.
#include <memory>
#include <vector>

#include "battle/field/BossMerge.h"
#include "battle/field/SoldierMerge.h"
#include "data/GridData.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ResLoader;
class ScrollRect;
}  // namespace engine

namespace game {

class SoldierCard : public engine::Cloneable<SoldierCard, engine::UIItemBase>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
 public:
  static constexpr const char* kComponentName = "SoldierCard";
  // Soldier rows lie below 2000, hero rows from 10000.
  static constexpr int kHeroIdAbove = 9998;
  static constexpr int kStarCount = 3;
  static constexpr int kQualityCount = 4;
  // The heights at which a lifted soldier's and hero's model is held over the board.
  static constexpr float kSoldierHoldHeight = 6.f;
  static constexpr float kHeroHoldHeight = 2.f;

  // Controls (set by the layout).
  engine::Handle<engine::Image> img_head;
  engine::Handle<engine::Image> img_border;
  engine::Handle<engine::GameObject> pnl_star;  // three star children
  engine::Handle<engine::GameObject> pnl_level;
  engine::Handle<engine::Text> txt_level;
  engine::Handle<engine::GameObject> img_levelup;
  std::vector<engine::Sprite> spriteList;  // quality frames, index = quality - 1
  engine::Handle<engine::GameObject> HeChengPrefab;

  // Press state.
  bool isPointerDown = false;
  bool dragHandle = false;
  float timeDeltaTime = 0.f;
  float canDragTime = 0.21f;
  bool isDrag = false;
  float cardposoffer = 20.f;
  bool iscard = true;
  engine::PointerEventData* eventData1 = nullptr;
  engine::Handle<engine::GameObject> SCard;
  engine::Handle<SoldierMerge> SModel;
  engine::Handle<BossMerge> HModel;

  SoldierCard();
  SoldierCard(const SoldierCard& other);
  ~SoldierCard() override;

  // The card's layout under parent (inactive): the list cell and hero card template.
  static engine::GameObject* BuildTemplate(engine::Transform* parent);

  static bool IsHeroId(int id) { return id > kHeroIdAbove; }
  bool IsHero() const { return IsHeroId(soldierdata.soldierId); }

  // Fills the card; an id of 0 hides it.
  void UpdateContentById(int bagIndex, const SoldierData& data, bool IsCard, bool showLevelUp,
                         bool effect);
  void SetHeChengPrefab(bool state);
  // Shown for an equal card at another bag index, hidden otherwise.
  void SetHeChengPrefab(int id, int level, int index);
  const SoldierData& GetSoldierData() const { return soldierdata; }
  int BagDataIndex() const { return _bagDataIndex; }
  // Releases the loader and destroys the card's object at once.
  void Dispose();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Lift();
  void EndPressedMothed(bool withSound);
  // A drag step: the copy over the bag, the unit's model over the board.
  void MoveCopy(engine::PointerEventData& e);
  void DropSoldier(engine::PointerEventData& e);
  // The scroll view of the list the card lies in (three levels up), or null.
  engine::ScrollRect* ListScroll() const;
  // The copy's UI point for a screen point, in the bag panel's space.
  engine::Vector3 GuiPos(engine::Vector2 screen) const;
  void SetHeadGrey(bool grey);

  SoldierData soldierdata;
  int _bagDataIndex = -1;
  std::unique_ptr<engine::ResLoader> mResLoader;
  GridData gridData_;
};

}  // namespace game

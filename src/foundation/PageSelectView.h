#pragma once
// Paged horizontal scroll view that turns one page per drag gesture: once the pointer has
// moved 5 pixels or more to the side, the next page (pointer moved left) or the previous one
// (right), gliding. Pages are the children of the scroll view's content (at least four).
#include <functional>

#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/PageSnap.h"

namespace game {

class PageSelectView : public engine::MonoBehaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler {
 public:
  engine::Handle<engine::ScrollRect> rect;
  float smooting = 4.f;

  void AddListener(std::function<void(int)> onPageChanged) {
    snap_.OnPageChanged = std::move(onPageChanged);
  }
  // Sets the page, then glides (scroll) or jumps there; an index off the list only warns.
  void PageTo(int index, bool scroll);
  void SetPageIndex(int index) { snap_.SetPageIndex(index); }
  int currentPageIndex() const { return snap_.currentPageIndex; }
  void RebuildPositions();
  const PageSnap& snap() const { return snap_; }

  void Awake() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

 private:
  PageSnap snap_{PageSnap::Kind::PageSelect};
};

}  // namespace game

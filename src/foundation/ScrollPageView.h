#pragma once
// Paged horizontal scroll view: at the end of a drag it settles, gliding, on the page nearest
// to where the drag flung it (scaled by `sensitivity`). Pages are the children of the scroll
// view's content. Put it on the scroll view's object.
#include <functional>

#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/PageSnap.h"

namespace game {

class ScrollPageView : public engine::MonoBehaviour,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
 public:
  engine::Handle<engine::ScrollRect> rect;
  float sensitivity = 0.f;
  float smooting = 4.f;

  void AddListener(std::function<void(int)> onPageChanged) {
    snap_.OnPageChanged = std::move(onPageChanged);
  }
  // Jumps to a page at once; an index off the list only warns.
  void pageTo(int index);
  void SetPageIndex(int index) { snap_.SetPageIndex(index); }
  int currentPageIndex() const { return snap_.currentPageIndex; }
  // Page positions again from the content's children (after they changed).
  void RebuildPositions();
  const PageSnap& snap() const { return snap_; }

  void Awake() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  PageSnap snap_{PageSnap::Kind::ScrollPage};
};

}  // namespace game

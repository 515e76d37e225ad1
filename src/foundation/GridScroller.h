#pragma once
// Recycling grid list on a scroll view: only the cells that fit plus two spare lines along the
// scroll direction exist; scrolling moves the cells whose items left the view to the items
// that came in and re-binds them through the OnChange callback (cell, item index).
// Put it on the scroll view's object; set _itemPrefab (a cell template that is not a child of
// the grid), _grid (the scroll view's content, with its grid layout for sizes and paddings),
// optionally _EmptyMark, and _moveType. Then Init.
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"
#include "foundation/GridScrollerCore.h"

namespace game {

class GridScroller : public engine::MonoBehaviour {
 public:
  using Movement = GridScrollerCore::Movement;
  using OnChange = std::function<void(engine::Transform* cell, int index)>;

  engine::Handle<engine::Transform> _itemPrefab;
  engine::Handle<engine::GridLayoutGroup> _grid;
  engine::Handle<engine::GameObject> _EmptyMark;
  engine::Handle<engine::Transform> _Content;  // not used
  engine::Handle<engine::ScrollRect> _scroller;
  Movement _moveType = Movement::Vertical;
  int PaddingLeft = 0, PaddingRight = 0, PaddingTop = 0, PaddingBottom = 0;

  // Rebuilds the list scrolled to a normalised position, or to the top left (0, 1).
  void Init(OnChange onChange, int itemCount);
  void Init(OnChange onChange, int itemCount, engine::Vector2 normalizedPosition);
  // Rebuilds the list scrolled so that `startLine` is the first line (0: the top left).
  void Init(OnChange onChange, int itemCount, int startLine);
  // Destroys every cell and forgets the indices.
  void Clear();

  engine::Vector2 IndexToPosition(int index) const { return core_.IndexToPosition(index); }
  // Cells by the item index they show.
  std::map<int, engine::RectTransform*> TranDict() const;
  engine::Vector2 ItemSize() const { return core_.ItemSize(); }
  int ItemViewCount() const { return core_.col() * core_.row(); }
  void RefreshCurrent() { core_.RefreshCurrent(); }
  // Scrolls a vertical list so that `line` is the first line.
  void TurnIndex(int line);

  const GridScrollerCore& core() const { return core_; }
  int CellCount() const { return static_cast<int>(cells_.size()); }

  void OnDestroy() override;

 private:
  void InitWith(OnChange onChange, int itemCount, std::optional<engine::Vector2> position,
                int startLine);
  void OnScrollChanged();
  engine::RectTransform* Content() const;

  GridScrollerCore core_;
  OnChange _onChange;
  engine::Rect _scrollerRect;
  engine::Vector2 _cellSize;
  engine::Vector2 _spacing;
  std::map<int, engine::Handle<engine::RectTransform>> cells_;
  int nextCell_ = 0;
  engine::ListenerId scrollListener_ = 0;
  engine::Handle<engine::ScrollRect> listenedScroller_;
};

}  // namespace game

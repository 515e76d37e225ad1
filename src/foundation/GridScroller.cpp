/*
 * Connects the recycling core to the UI: it measures the view and grid, creates and moves the cell
 * objects, and passes scrolling on. Init clears the old list, lets the core measure, sizes and
 * scrolls the content, installs the three cell callbacks and only then has the cells created.
 * After that each scroll event goes through OnScrollChanged to the core, which calls back to place
 * and bind the cells that change items. The core knows cells by integer id; `cells_` maps those
 * ids to rect transforms.
 */
#include "foundation/GridScroller.h"

#include <string>
#include <vector>

#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "foundation/LogTap.h"

namespace game {

engine::RectTransform* GridScroller::Content() const {
  if (!_grid) return nullptr;
  return dynamic_cast<engine::RectTransform*>(_grid->transform());
}

void GridScroller::Init(OnChange onChange, int itemCount) {
  InitWith(std::move(onChange), itemCount, std::nullopt, 0);
}
void GridScroller::Init(OnChange onChange, int itemCount, engine::Vector2 normalizedPosition) {
  InitWith(std::move(onChange), itemCount, normalizedPosition, 0);
}
void GridScroller::Init(OnChange onChange, int itemCount, int startLine) {
  InitWith(std::move(onChange), itemCount, std::nullopt, startLine);
}

void GridScroller::InitWith(OnChange onChange, int itemCount,
                            std::optional<engine::Vector2> position, int startLine) {
  Clear();
  _scroller = GetComponent<engine::ScrollRect>();
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) _scrollerRect = rt->rect();
  if (_scroller) {
    _scroller->horizontal = _moveType == Movement::Horizontal;
    _scroller->vertical = _moveType == Movement::Vertical;
  }
  engine::RectTransform* content = Content();
  if (!_grid || !content || !_itemPrefab) {
    WriteLog(LogKind::Error, "[GridScroller] grid or cell template missing on " + name());
    // The empty mark follows the item count even when no list can be built.
    if (_EmptyMark) _EmptyMark->SetActive(itemCount <= 0);
    return;
  }
  _cellSize = _grid->cellSize;
  _spacing = _grid->spacing;
  PaddingLeft = _grid->padding.left;
  PaddingRight = _grid->padding.right;
  PaddingTop = _grid->padding.top;
  PaddingBottom = _grid->padding.bottom;
  // The grid layout only lends its sizes. Positions come from the core, so the layout is switched
  // off to keep it from arranging the cells too.
  _grid->SetEnabled(false);

  _onChange = std::move(onChange);
  GridScrollerCore::Layout layout;
  layout.moveType = _moveType;
  layout.viewSize = {_scrollerRect.width, _scrollerRect.height};
  layout.cellSize = _cellSize;
  layout.spacing = _spacing;
  layout.paddingLeft = PaddingLeft;
  layout.paddingRight = PaddingRight;
  layout.paddingTop = PaddingTop;
  layout.paddingBottom = PaddingBottom;
  core_.Measure(layout, itemCount);

  const bool horizontal = _moveType == Movement::Horizontal;
  // The length comes before the scroll position, because a normalised position is relative to the
  // content's size.
  content->SetSizeWithCurrentAnchors(
      horizontal ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical,
      core_.ContentLength());
  engine::Vector2 pitch = core_.ItemSize();
  if (startLine != 0) {
    // With a pitch of 110 and startLine 3, a vertical content moves up to y = 330; a horizontal
    // one moves left, hence the minus.
    content->SetAnchoredPosition(horizontal ? engine::Vector2{-pitch.x * startLine, 0.f}
                                            : engine::Vector2{0.f, pitch.y * startLine});
  } else if (_scroller) {
    _scroller->SetNormalizedPosition(position.value_or(engine::Vector2{0.f, 1.f}));
  }
  // Init can run many times on one scroll view, so the listener is added once and kept. When the
  // scroll view has changed, the listener moves over from the old one.
  if (_scroller && !(listenedScroller_ && listenedScroller_.Get() == _scroller.Get())) {
    if (listenedScroller_ && scrollListener_) {
      listenedScroller_->onValueChanged.RemoveListener(scrollListener_);
    }
    // The listener holds a handle, not `this`, so an event that comes after this component is gone
    // does nothing.
    engine::Handle<GridScroller> self(this);
    scrollListener_ = _scroller->onValueChanged.AddListener([self](engine::Vector2) {
      if (self) self->OnScrollChanged();
    });
    listenedScroller_ = _scroller;
  }

  core_.createCell = [this](int index) {
    // Ids keep counting up through Clear, so an old id never names a new cell. If the
    // instantiation fails, the id is still returned but has no entry in `cells_`, and placing and
    // binding skip it.
    int id = nextCell_++;
    engine::Handle<engine::GameObject> go =
        engine::Instantiate(_itemPrefab->gameObject(), _grid->transform(), false);
    if (go) {
      go->SetName(std::to_string(index));
      if (!go->activeInHierarchy()) go->SetActive(true);
      auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
      if (!rt) WriteLog(LogKind::Error, "[GridScroller] cell template has no rect transform");
      cells_[id] = engine::Handle<engine::RectTransform>(rt);
    }
    return id;
  };
  core_.placeCell = [this](int cell, int index, bool toFront) {
    auto it = cells_.find(cell);
    if (it == cells_.end() || !it->second) return;
    engine::RectTransform* rt = it->second.Get();
    // Anchors and pivot at the top left make the position an offset from the content's top left
    // corner, which is how IndexToPosition counts: x to the right, y negative downwards.
    rt->SetAnchorMin({0.f, 1.f});
    rt->SetAnchorMax({0.f, 1.f});
    rt->SetPivot({0.f, 1.f});
    rt->SetSizeDelta(_cellSize);
    rt->SetAnchoredPosition(core_.IndexToPosition(index));
    if (toFront)
      rt->SetAsFirstSibling();
    else
      rt->SetAsLastSibling();
  };
  core_.bindCell = [this](int cell, int index) {
    auto it = cells_.find(cell);
    if (it == cells_.end() || !it->second || !_onChange) return;
    auto cb = _onChange;  // the callback may re-initialise the list
    cb(it->second.Get(), index);
  };
  // Reads the content position set above, so the first cells are created where the list is
  // scrolled to.
  core_.CreateCells(content->anchoredPosition());
  if (_EmptyMark) _EmptyMark->SetActive(itemCount <= 0);
}

void GridScroller::OnScrollChanged() {
  engine::RectTransform* content = Content();
  if (!content) return;
  core_.OnScroll(content->anchoredPosition());
}

void GridScroller::Clear() {
  core_.Clear();
  cells_.clear();
  if (!_grid) return;
  engine::Transform* grid = _grid->transform();
  // The children are gathered first, so that the destroying loop does not walk the live child
  // list.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : grid->children()) children.push_back(child->gameObject());
  for (engine::GameObject* go : children) {
    // The template must survive a clear even when someone put it inside the grid.
    if (_itemPrefab && go == _itemPrefab->gameObject()) continue;
    engine::Destroy(go);
  }
}

std::map<int, engine::RectTransform*> GridScroller::TranDict() const {
  std::map<int, engine::RectTransform*> out;
  for (const auto& [index, cell] : core_.transDict()) {
    auto it = cells_.find(cell);
    // This includes spare cells that still sit under an index outside the shown range.
    if (it != cells_.end() && it->second) out[index] = it->second.Get();
  }
  return out;
}

void GridScroller::TurnIndex(int line) {
  engine::RectTransform* content = Content();
  if (!content || _moveType != Movement::Vertical) return;
  content->SetAnchoredPosition({0.f, core_.ItemSize().y * static_cast<float>(line)});
  // Called directly, so the cells are moved before TurnIndex returns, whether or not the scroll
  // view reports the change.
  OnScrollChanged();
}

void GridScroller::OnDestroy() {
  if (listenedScroller_ && scrollListener_) {
    listenedScroller_->onValueChanged.RemoveListener(scrollListener_);
  }
  scrollListener_ = 0;
}

}  // namespace game

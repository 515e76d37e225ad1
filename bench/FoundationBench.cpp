// Hot paths of the foundation: typed event sends during a battle, scrolling a long
// recycling list and filling log and screen texts.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/EventDispatcher.h"
#include "foundation/EventPayloads.h"
#include "foundation/GlobalEvent.h"
#include "foundation/GridScrollerCore.h"
#include "foundation/TextFormat.h"

namespace {

// The running sum gives each handler a visible effect, so the calls have a result to keep.
struct HpView {
  float sum = 0.f;
  void OnHp(game::EventId, const game::ChangeHpData& d) { sum += d.ChangeValue; }
};

void BM_DispatcherSend(benchmark::State& state) {
  game::EventDispatcher d;
  // The vector gets its full size before binding, because each handler keeps the address of its
  // element; growing it afterwards would move the elements.
  std::vector<HpView> views(static_cast<size_t>(state.range(0)));
  for (auto& v : views) {
    d.AddHandler(game::GlobalEvent::ChangeHp,
                 game::EventHandler<game::ChangeHpData>::Bind<&HpView::OnHp>(&v));
  }
  game::ChangeHpData data{{}, -1.f};
  for (auto _ : state) {
    d.Send(game::GlobalEvent::ChangeHp, data);
  }
  benchmark::DoNotOptimize(views.front().sum);
  // Counts handler calls, not sends: 1000 sends to 16 handlers are 16000 items, so the rates of
  // the three sizes can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatcherSend)->Arg(1)->Arg(16)->Arg(128);

void BM_GridScrollThroughList(benchmark::State& state) {
  game::GridScrollerCore core;
  int binds = 0;
  core.bindCell = [&](int, int) { ++binds; };
  game::GridScrollerCore::Layout layout;
  layout.viewSize = {600, 900};
  layout.cellSize = {150, 180};
  core.Measure(layout, static_cast<int>(state.range(0)));
  core.CreateCells({});
  // The furthest offset at which the 900 high view is still filled with content.
  const float end = core.ContentLength() - layout.viewSize.y;
  float y = 0.f;
  for (auto _ : state) {
    // Steps of 7 are far smaller than the cell height of 180, so many scrolls stay within a row.
    // Past the end the offset jumps back to the top, and that long jump is timed as well.
    y += 7.f;
    if (y > end) y = 0.f;
    core.OnScroll({0.f, y});
  }
  benchmark::DoNotOptimize(binds);
}
BENCHMARK(BM_GridScrollThroughList)->Arg(500);

// Arg 0: plain placeholders; arg 1: number formats, which read the arguments as numbers.
void BM_FormatComposite(benchmark::State& state) {
  const char* format =
      state.range(0) ? "Lv.{0:D2} {1} x{2:N0} ({3:0.##}%)" : "Lv.{0} {1} x{2} ({3}%)";
  const std::vector<std::string> args = game::ToTexts(7, "Knight", 1500000, 12.5);
  // Declared outside the loop so that the same string is handed to every call and its storage can
  // be reused.
  std::string out;
  for (auto _ : state) {
    game::FormatComposite(format, args, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FormatComposite)->Arg(0)->Arg(1);

}  // namespace

#pragma once
// Internal: the timeline of a sequence.
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0.0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    TweenCallback callback;
  };

  SequenceCore() { ease = Ease::Linear; }
  ~SequenceCore() override;
  bool IsSequence() const override { return true; }

  // Places an item; items at the same time keep the order they were added in (`front`: before
  // the others at that time).
  void Place(Item item, bool front = false);
  // Moves everything `by` seconds later.
  void Shift(double by);

  void RenderLoop(int loop, double from, double to, bool loopStart, bool inner) override;
  void RestartLoop() override;
  void JumpLoopToEnd() override;
  void ResetToStart() override;
  void MarkKilled(bool notify) override;

  std::vector<Item> items;
  double joinPoint = 0.0;  // start of the last thing added, where Join puts the next

 protected:
  void Startup() override;

 private:
  void Forward(double a, double b, bool inclusive, bool inner);
  void Backward(double a, double b, bool inner);
};

}  // namespace engine::detail

#pragma once
// The battle's ordered list of 25 systems. One run executes every system in order and then
// runs every clean-up in order. The battle host ticks it each frame; it runs only while the
// stage state is Battle or Cheer.
#include "battle/sim/Contexts.h"
#include "battle/sim/Feature.h"

namespace game {

class GameSystems : public Feature {
 public:
  explicit GameSystems(Contexts& contexts);

  // Initialises the systems and activates the reactive ones (at the host's start and at
  // every battle start).
  void Start();
  // One run in Battle and Cheer; nothing in any other state.
  void Tick();
  // One run whatever the state (the last run when a battle ends).
  void RunOnce();

 private:
  template <class T>
  void AddSystem(Contexts& contexts);
};

}  // namespace game

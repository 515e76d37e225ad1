#include "foundation/Singleton.h"

namespace game {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void SingletonRegistry::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
  // Copy first: a destructor may touch another singleton, which may register.
  auto resets = Resets();
  for (auto& r : resets) r();
}

}  // namespace game

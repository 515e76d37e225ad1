/*
 * Keeps the table of 32 layer names and turns names into layer numbers or bit masks. All methods
 * go through Names(), which fills the table with the defaults on first use and registers one reset
 * handler that restores them.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
using Table = std::array<std::string, 32>;
Table Defaults() {
  Table t;
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
  return t;
}
Table& Names() {
  static Table t = Defaults();
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    PlayerLoop::AddResetHandler([] { t = Defaults(); });
  }
  return t;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  const Table& t = Names();
  for (int i = 0; i < 32; ++i)
    if (t[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Unsigned, so that layer 31 can be shifted too. "Water" and "UI" by default give 16 | 32 =
    // 48.
    if (l >= 0) mask |= 1u << l;
  }
  return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is out of range");
    return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace engine

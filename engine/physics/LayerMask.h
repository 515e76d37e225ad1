#pragma once
// Object layers 0..31 by name, and masks of them (bit n = layer n).
//   int mask = LayerMask::GetMask({"MergeKuang"});
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}          // NOLINT: used as an int like engines do
  constexpr operator int() const { return value; }  // NOLINT

  // Layer of a name, -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // Name of a layer, empty when unnamed or out of range.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (0..31); false (error logged) when out of range. Layers 0, 1, 2, 4 and 5 start
  // as "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI"; an engine reset restores
  // that table.
  static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine

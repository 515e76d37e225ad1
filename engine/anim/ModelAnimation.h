#pragma once
// Animation data of the asset catalogue's models as the animator plays it.
#include <memory>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

struct ModelAsset;

class ModelAnimation {
 public:
  // The controller of a catalogue model entry (its clips and state machine).
  static AnimatorControllerPtr FromAsset(const ModelAsset& model);
  // The controller of the main catalogue's model of that name; null when it has none.
  static AnimatorControllerPtr FromCatalogue(std::string_view modelName);
};

}  // namespace engine

#include "ui/home/AreaProgress.h"

#include <cmath>

#include "data/GameDataMgr.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game::AreaProgress {

std::string Text(float progress) {
  // nearbyint rounds a half to the even neighbour in the default rounding mode.
  const double percent = std::nearbyint(static_cast<double>(progress) * 100.0);
  return std::to_string(static_cast<long long>(percent)) + "%";
}

void Show(engine::Slider* slider, engine::Text* text) {
  const float progress = GameDataMgr::Instance().getAreaProgress();
  if (slider) slider->SetValue(progress);
  if (text) text->SetText(Text(progress));
}

}  // namespace game::AreaProgress

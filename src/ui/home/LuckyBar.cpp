/*
 * Shows either the slider or the full picture by the ratio of points to max, skipping null
 * controls.
 */
#include "ui/home/LuckyBar.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

bool FillLuckyBar(engine::Slider* slider, engine::Image* full, engine::Text* progress,
                  std::int32_t points, std::int32_t max) {
  // The casts keep the fraction: 30 of 40 gives 0.75, not 0. A max of zero or less skips the
  // division.
  const float x = max > 0 ? static_cast<float>(points) / static_cast<float>(max) : 0.f;
  const bool isFull = max > 0 && x >= 1.f;
  if (slider) {
    slider->gameObject()->SetActive(!isFull);
    slider->SetValue(x);
  }
  if (full) full->gameObject()->SetActive(isFull);
  if (progress) progress->SetText(std::to_string(points) + "/" + std::to_string(max));
  return isFull;
}

}  // namespace game

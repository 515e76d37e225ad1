#pragma once
// The lucky bar shown by the arrange screen and the cash draw screens.
#include <cstdint>

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The lucky bar of `points` out of `max`: the slider below full, the full picture from full on,
// and "points/max". A tier without a cap is never full. True when full.
bool FillLuckyBar(engine::Slider* slider, engine::Image* full, engine::Text* progress,
                  std::int32_t points, std::int32_t max);

}  // namespace game

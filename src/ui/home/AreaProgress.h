#pragma once
// The progress within the current area as the home screens show it: a 0..1 slider value and its
// percentage text.
#include <string>

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game::AreaProgress {

// The value times 100, rounded to the nearest whole number (a half to the even one), and "%".
std::string Text(float progress);
// Sets the slider to the player's area progress and the text to its percentage (either may be
// null).
void Show(engine::Slider* slider, engine::Text* text);

}  // namespace game::AreaProgress

/*
 * Turns a text name into a call of the matching handler method. Each handler answers to two names,
 * such as "AnimationDmg" and "damage"; case matters, and an unknown name calls nothing and returns
 * false.
 */
#include "foundation/AnimationHandler.h"

namespace game {

bool AnimationHandler::Dispatch(const std::string& name) {
  if (name == "AnimationStart" || name == "start")
    AnimationStart();
  else if (name == "AnimationEnd" || name == "end")
    AnimationEnd();
  else if (name == "AnimationDmg" || name == "damage")
    AnimationDmg();
  else if (name == "AnimationEff" || name == "effect")
    AnimationEff();
  else if (name == "AnimationLeft" || name == "left")
    AnimationLeft();
  else if (name == "AnimationRight" || name == "right")
    AnimationRight();
  else if (name == "AnimationKeep" || name == "keep")
    AnimationKeep();
  else
    return false;
  return true;
}

}  // namespace game

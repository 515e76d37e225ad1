/*
 * Counts a timer down each frame and loads the active scene again by its name when the timer runs
 * out or the key is down.
 */
#include "foundation/QuilloReplay.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace game {

void QuilloReplay::Quillo() {
  engine::Scene scene = engine::SceneManager::GetActiveScene();
  if (scene.IsValid()) engine::SceneManager::LoadScene(scene.name());
}

void QuilloReplay::Update() {
  myTime -= engine::Time::deltaTime();
  // The countdown goes on while AutoReplay is off, so switching it on after zero reloads at the
  // next Update.
  if (myTime <= 0.f && AutoReplay) {
    Quillo();
    myTime = replayTimer;
  }
  engine::Time::SetTimeScale(playSpeed);
  if (engine::Input::GetKey(engine::KeyCode::Space)) Quillo();
}

}  // namespace game

/*
 * Plays a list of sprites on an image: Start fills the list from the atlas, if there is one,
 * Update feeds scaled time to the stepper, and SetSprite shows the frame it returns. Stop and
 * Rewind show frame 0 themselves, since the stepper's own Stop and Rewind return no frame.
 */
#include "foundation/FrameAnimation.h"

#include "engine/core/Time.h"
#include "foundation/LogTap.h"
#include "foundation/TextFormat.h"

namespace game {

void FrameAnimation::Awake() {
  if (!ImageSource) ImageSource = GetComponent<engine::Image>();
}

void FrameAnimation::LoadAtlasFrames() {
  if (!SpriteAtlas) return;
  SpriteFrames.clear();
  const int count = SpriteAtlas->spriteCount();
  for (int k = 1; k <= count; ++k) {
    std::string spriteName = FormatComposite(atlasChildName, {std::to_string(k)});
    // A missing name leaves no gap: with sprites 1 and 3 present, sprite 3 becomes frame 1.
    if (auto s = SpriteAtlas->GetSprite(spriteName)) {
      SpriteFrames.push_back(*s);
    } else {
      WriteLog(LogKind::Warning,
               "[FrameAnimation] atlas " + SpriteAtlas->name() + " has no " + spriteName);
    }
  }
}

void FrameAnimation::Start() {
  LoadAtlasFrames();
  if (AutoPlay)
    Play();
  else
    frames.IsPlaying = false;
}

void FrameAnimation::Update() {
  if (auto frame = frames.Tick(engine::Time::deltaTime(), FrameCount())) SetSprite(*frame);
}

void FrameAnimation::SetSprite(int frame) {
  if (frame < 0 || frame >= FrameCount() || !ImageSource) return;
  ImageSource->SetSprite(SpriteFrames[static_cast<size_t>(frame)]);
}

void FrameAnimation::Stop() {
  frames.Stop();
  SetSprite(0);
}

void FrameAnimation::Rewind() {
  frames.Rewind();
  SetSprite(0);
}

}  // namespace game

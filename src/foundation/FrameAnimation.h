#pragma once
// Sprite frame animation on an image. Frames come from SpriteFrames, or, when SpriteAtlas is
// set, from the atlas's sprites named atlasChildName formatted with 1, 2, ... up to the atlas's
// sprite count. Steps at FPS frames a second of scaled time, forward or in reverse, once or
// looping.
#include <memory>
#include <string>
#include <vector>

#include "engine/res/ResMgr.h"
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "foundation/FrameStepper.h"

namespace game {

class FrameAnimation : public engine::Cloneable<FrameAnimation, engine::MonoBehaviour> {
 public:
  engine::Handle<engine::Image> ImageSource;
  std::vector<engine::Sprite> SpriteFrames;
  std::shared_ptr<const engine::SpriteAtlas> SpriteAtlas;
  // Frame, timer, FPS (15), playing, direction and loop flags.
  FrameStepper frames;
  bool AutoPlay = false;
  int startIndex = 0;                      // not read
  std::vector<engine::Sprite> atlasGroup;  // not read
  std::string atlasChildName;              // e.g. "fx_fire_{0}"

  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  bool IsPlaying() const { return frames.IsPlaying; }

  void Play() { frames.Play(); }
  void PlayReverse() { frames.PlayReverse(); }
  void Pause() { frames.Pause(); }
  void Resume() { frames.Resume(); }
  void Stop();
  void Rewind();
  void SetStartIndex(int frame) { frames.mCurFrame = frame; }
  void SetAtalasChildName(std::string name) { atlasChildName = std::move(name); }
  // Shows one frame (ignored off the list).
  void SetSprite(int frame);
  // Rebuilds SpriteFrames from SpriteAtlas and atlasChildName.
  void LoadAtlasFrames();

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game

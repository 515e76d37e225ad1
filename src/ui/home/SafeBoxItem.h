#pragma once
// The idle-reward safe of the map page: a 3D safe that fills in four looks as idle time gathers
// since the last claim; a tap on it opens the idle reward screen. The look is decided at each
// rebuild (activated, the map tab selected, "OnRefreshOfflineReward"). When the idle time has
// reached its cap and the safe was never tapped, tutorial step 14 points at it.
//
// The widget object (named by Build, under the map page) holds the component; the safe's model
// "SafeBox" with its looks and its collider "CubeCollider" stands in the home half of the scene
// (under "HomeScene" when there is one), in front of the home camera. The widget owns it: the
// model shows while the widget is active and goes with it.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "foundation/Click3DObject.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class SafeBoxItem : public engine::UIItemBase {
 public:
  // The tab text of "OnSelectedTab" that rebuilds the safe.
  static constexpr const char* kMapTab = "UIMainMap";
  // The tutorial step of the safe and its stored flag.
  static constexpr int kGuideStep = 14;
  static constexpr const char* kGuideFlag = "guide_14";
  // Where the model stands in the home half: right of the home camera's view centre and raised
  // towards the camera, so that nothing of the map lies between the camera and the safe.
  static constexpr engine::Vector3 kModelPosition{8.f, 4.f, -8.f};

  enum class Look { Empty, Little, Middle, Full };
  // The look of `idleSeconds`: the first threshold of ConstValue::OFFLINE_TIMES that it is below
  // picks it; none picks the full safe.
  static Look LookFor(std::int64_t idleSeconds);

  // Builds a safe widget named `name` under `parent` at `pos` with its model in the scene,
  // rebuilt at once.
  static SafeBoxItem* Build(const std::string& name, engine::Transform* parent,
                            engine::Vector2 pos = {});

  // Controls.
  engine::Handle<engine::GameObject> SafeBox;  // the model's root
  engine::Handle<Click3DObject> CubeCollider;
  engine::Handle<engine::Animator> SafeBoxEmpty;
  engine::Handle<engine::Animator> SafeBoxLittle;
  engine::Handle<engine::Animator> SafeBoxMiddlel;
  engine::Handle<engine::GameObject> SafeBoxFull;
  engine::Handle<engine::Animator> SafeBoxFullAnim;

  // State: the animator of the look shown.
  engine::Handle<engine::Animator> curAnimator;

  // The rebuild.
  void OnInit();
  // The tap: stores the tutorial flag, sends "playerClickSafe", opens the idle reward screen.
  void OnClick();
  void HideSafeBox();
  // The tutorial check, 500 ms (real time) after a rebuild with `idleSeconds`.
  void ShowGuideUi(std::int64_t idleSeconds);
  // The look shown (Empty before the first rebuild).
  Look look() const { return look_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Look look_ = Look::Empty;
  std::uint64_t guideCheck_ = 0;  // the pending tutorial check; a newer rebuild replaces it
};

}  // namespace game

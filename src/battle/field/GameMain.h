#pragma once
// The start-up object and the switch between the two halves of the scene ("HomeScene" and
// "BattleScene"). On creation it fixes the frame rate and hooks the engine's error logs to the
// error report; on start it opens the loading panel, reads the configuration data, prepares the
// saved record and the SDK facade, creates the battle host from the template "GameManager",
// preloads the models of the first battle into the view pools and switches to the home half.
//
// A configuration file that cannot be read or parsed ends the start-up: the error (naming the
// table and the byte offset) is logged, kept in StartupError() and the application is asked to
// quit, so that a headless run exits instead of showing the loading panel for ever.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/UILoading.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class ResLoader;
class WebRequest;
}  // namespace engine

namespace game {

class GameMain : public MonoSingleton<GameMain> {
 public:
  static constexpr int kTargetFrameRate = 30;
  static constexpr const char* kHomeScene = "HomeScene";
  static constexpr const char* kBattleScene = "BattleScene";
  static constexpr const char* kBattleHostTemplate = "GameManager";
  static constexpr const char* kErrorEventId = "1001001";

  GameMain();
  ~GameMain() override;

  // The model asset names the first battle needs, in order and without repeats: each saved
  // truck's car model, then the models of its soldiers; then for each convoy of the current
  // stage its car model and its soldiers' enemy models.
  static std::vector<std::string> GatherPreloadNames();
  // The loading bar's text after `count` of `num` models: the localised "UILoading/Loading"
  // followed by the percentage in 32-bit floats written with 7 significant digits and "%".
  static std::string LoadingText(int count, int num);

  // The path of the configuration data read at start-up.
  static std::string ConfigPath();

  void LoadConfig();
  engine::Routine ReadData(std::string path);
  void Initialize(std::function<void()> completeListener);
  void PreloadAssets(std::function<void()> completeListener);

  void ChangeToHome(bool isFirst);
  void ChangeToBattle();
  void ShowGuideHome();
  void ShowGuideBattle();

  void OnLeave();
  void Quit();
  void OnFocus(bool hasFocus);
  void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);

  UILoading* uiLoading() const { return uiLoading_.Get(); }
  bool isFirstBattle() const { return isFirstBattle_; }
  // Whether the start-up has reached the home half.
  bool started() const { return started_; }
  // Why the start-up stopped (empty while it runs or once it is done).
  const std::string& StartupError() const { return startupError_; }
  // Models queued and loaded by the preload.
  int preloadCount() const { return count_; }
  int preloadNum() const { return num_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnConfigRead(const engine::WebRequest& request, const std::string& path);
  void FailStartup(const std::string& error);
  void OnModelLoaded(const std::function<void()>& completeListener);

  std::unique_ptr<engine::ResLoader> mResLoader;
  std::shared_ptr<engine::WebRequest> configRequest_;
  engine::Handle<UILoading> uiLoading_;
  bool isFirstBattle_ = true;
  bool started_ = false;
  std::string startupError_;
  int count_ = 0;
  int num_ = 0;
  float timer_ = 0.f;
  engine::EventToken logToken_ = 0;
  engine::EventToken quitToken_ = 0;
  engine::EventToken focusToken_ = 0;
};

}  // namespace game

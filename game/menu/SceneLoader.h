#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace pb {
class Button;
class Image;
class Runtime;
}  // namespace pb
class MainMenuController;
class VerticalCarouselSelect;

// The menu's loader: shows the chosen board's preview on the loading screen and fills the
// loading bar while the board loads. Every menu scene brings its own; a second copy
// destroys itself.
class SceneLoader : public pb::Behaviour {
 public:
  // A filled image: its fill amount shows the load's progress.
  pb::Ref<pb::Image> loadingBarFill;
  pb::Ref<MainMenuController> mainMenuController;
  pb::Ref<pb::Button> playBtn;
  pb::Ref<VerticalCarouselSelect> modeSelect;
  pb::Ref<VerticalCarouselSelect> playerCountSelect;
  // The loading screen's picture (the image on this object).
  pb::Ref<pb::Image> previewImage;
  // The loading screen stays at least this long (a full bar once the board is ready), so a
  // fast load does not just flash past; 0 switches as soon as the board is ready.
  float minimumSeconds = 0.0f;

  static SceneLoader* Instance(pb::Runtime& runtime);

 protected:
  void Awake() override;
  void Start() override;

 public:
  // Puts the chosen board's preview on the loading screen and starts the load.
  void LoadScene(const std::string& sceneName, pb::LoadSceneMode mode = pb::LoadSceneMode::Single);
  // Polls the load once a frame; the bar is full once the load reports 0.9.
  pb::Routine LoadSceneAsync(std::string sceneName, pb::LoadSceneMode mode);
  // The bar's fill for a load progress.
  static float FillFor(float progress);
};

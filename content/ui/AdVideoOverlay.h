#pragma once
// The test video of the advertising wrapper on screen: a full-screen panel over everything
// with the countdown, a progress bar and a close button. It follows the wrapper each frame in
// real time, so it plays while the game stands still. Closing before the countdown ends is a
// skip. Built once in the first start scene; it survives scene loads.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace content {

class AdVideoOverlay : public engine::Component {
 public:
  static constexpr int kSortingOrder = 1000;  // over the HUD, pop-ups and settings
  static constexpr const char* kPanelName = "ad_video";

  // Builds the canvas with its panel as a root object of the scene.
  static void Build(engine::Scene& scene);

  struct References {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> hint;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Button> close;
  };
  explicit AdVideoOverlay(References references) : _refs(std::move(references)) {}

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Refresh();

  References _refs;
  int _shownToken = 0, _closedToken = 0;
  static inline engine::Ref<AdVideoOverlay> _instance;
};

}  // namespace content

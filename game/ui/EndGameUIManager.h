#pragma once
// The end-of-level screen of a map: OnGameWin opens the gift reveal, OnGameLose the restart
// panel (both as animation triggers; the scene's animation shows the panels), and the continue
// button moves on to the next map by the HUD's rule: bought only when affordable and before
// the last map, else refused with a log line. It keeps no rules of its own.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EndGameUIManager : public engine::Component {
 public:
  static constexpr const char* kGiftTrigger = "OpenGift";
  static constexpr const char* kRestartTrigger = "OpenRestartUI";

  struct References {
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Text> giftPercentText;
    engine::Ref<engine::Image> giftFillImage;
    engine::Ref<engine::GameObject> continueButtonGift;
    engine::Ref<engine::GameObject> firfir;
  };

  EndGameUIManager();
  explicit EndGameUIManager(References references);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OpenGift();
  void OpenRestartUI();
  // The continue button: the next map, if the HUD's rule allows it now.
  void Continue();
  // Greys the continue button out while the next map cannot be taken.
  void RefreshContinueButton();

 private:
  References _refs;
  engine::Ref<engine::Animator> _animator;
  int _gift;
  int _restartUI;
};

}  // namespace game

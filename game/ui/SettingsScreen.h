#pragma once
// The privacy and settings screen that the publisher's client opens over the game: while this
// component is enabled it is where Orvix::ShowSettingsView leads, and its close button hides
// it again. The screen itself is only shown and hidden here; its contents are the scene's.
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class SettingsScreen : public engine::Component {
 public:
  struct References {
    engine::Ref<engine::GameObject> panel;  // hidden until opened
    engine::Ref<engine::Button> closeButton;
  };

  SettingsScreen() = default;
  explicit SettingsScreen(References references) : _refs(std::move(references)) {}

  void OnEnable() override;
  void OnDisable() override;

  void Open();
  void Close();
  bool isOpen() const;

 private:
  References _refs;
  int _closeListener = 0;
};

}  // namespace game

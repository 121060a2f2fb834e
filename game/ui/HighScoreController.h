#pragma once
// A 3D score label placed in a scene beside the player's marker; it has no behaviour of its
// own (the scene sets both references; the player is given by its object).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextMesh;
class GameObject;
}  // namespace engine

namespace game {

class HighScoreController : public engine::Component {
 public:
  HighScoreController() = default;
  HighScoreController(engine::Ref<engine::TextMesh> highScoreText, engine::Ref<engine::GameObject> playerTransform)
      : _highScoreText(std::move(highScoreText)), _playerTransform(std::move(playerTransform)) {}

  engine::TextMesh* highScoreText() const { return _highScoreText.Get(); }
  engine::GameObject* playerTransform() const { return _playerTransform.Get(); }

 private:
  engine::Ref<engine::TextMesh> _highScoreText;
  engine::Ref<engine::GameObject> _playerTransform;
};

}  // namespace game

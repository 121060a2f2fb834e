#pragma once
// One pooled coin: its body, the spark under it, its value label and its renderer, all found
// when it is created. The coin pool places, colours and times it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class TextMesh;
}  // namespace engine

namespace game {

class CoinController : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> CoinRb;
  engine::Ref<engine::ParticleSystem> SparkParticle;
  engine::Ref<engine::TextMesh> CoinAmountText;
  engine::Ref<engine::MeshRenderer> CoinMesh;

  void Awake() override;
};

}  // namespace game

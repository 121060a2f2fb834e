/*
 * Collects the references the coin pool works with when the coin awakes. A component that is not
 * found leaves its reference empty, and the pool tests each one before use.
 */
#include "game/tower/CoinController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {
// The first T among the children (inactive ones too), not on the coin itself.
template <class T>
engine::Ref<T> FirstInChildren(engine::GameObject& coin) {
  // Searching from each child keeps a component on the coin itself from matching; the first child
  // whose subtree holds one wins.
  for (const auto& child : coin.children())
    if (T* found = child->GetComponentInChildren<T>(true)) return found->RefTo(found);
  return {};
}
}  // namespace

void CoinController::Awake() {
  if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) CoinRb = body->RefTo(body);
  SparkParticle = FirstInChildren<engine::ParticleSystem>(gameObject());
  CoinAmountText = FirstInChildren<engine::TextMesh>(gameObject());
  if (auto* mesh = gameObject().GetComponent<engine::MeshRenderer>()) CoinMesh = mesh->RefTo(mesh);
}

}  // namespace game

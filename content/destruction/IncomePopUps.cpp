/*
 * Creates a pool object with a fixed set of hidden income labels and gives the pool component
 * references to them.
 */
#include "content/destruction/IncomePopUps.h"

#include <string>
#include <vector>

#include "content/destruction/DestructionTuning.h"
#include "content/destruction/LabelRise.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/tower/ParticlePool.h"

namespace content {

void IncomePopUps::Build(engine::Scene& scene) {
  engine::GameObject& pool = scene.CreateObject("IncomePopUps");
  // The labels are children of the pool, so this fallback place is where they sit until something
  // moves the pool or them.
  pool.transform().SetLocalPosition(DestructionTuning::kPopUpFallback);
  std::vector<engine::Ref<engine::GameObject>> popUps;
  for (int i = 0; i < DestructionTuning::kIncomePopUps; ++i) {
    engine::GameObject& popUp = pool.CreateChild("IncomePopUp" + std::to_string(i));
    engine::GameObject& label = popUp.CreateChild("Label");
    auto& text = label.AddComponent<engine::TextMesh>("");  // filled when play starts
    text.color = engine::Color(0.6f, 1.f, 0.45f, 1.f);
    text.characterSize = 0.42f;
    text.faceCamera = true;
    // The rise takes the pool's own show time, so changing that constant keeps the drift and the
    // display in step.
    label.AddComponent<LabelRise>(kRise, game::ParticlePool::kShowSeconds);
    // The parent is switched off, not the label, so activating the pop-up brings the text and its
    // rise back together.
    popUp.SetActive(false);
    popUps.push_back(popUp.ref());
  }
  pool.AddComponent<game::ParticlePool>(std::move(popUps));
}

}  // namespace content

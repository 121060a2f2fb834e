/*
 * Finds the scene's roster once and keeps the result until its component goes.
 */
#include "game/turrets/CarrierRoster.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace game {

CarrierRoster* CarrierRoster::Find() {
  static engine::Ref<engine::Component> owner;
  static CarrierRoster* cached = nullptr;
  if (owner) return cached;
  cached = engine::SceneManager::Get().FindObjectOfType<CarrierRoster>();
  // The cached pointer cannot tell when its object dies, so a Ref to the owning component does.
  auto* component = dynamic_cast<engine::Component*>(cached);
  owner = component ? component->RefTo(component) : engine::Ref<engine::Component>();
  if (!component) cached = nullptr;
  return cached;
}

}  // namespace game

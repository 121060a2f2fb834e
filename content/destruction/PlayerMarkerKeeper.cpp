/*
 * Holds a reference to a PlayerController on the first live carrier in the roster. Start tries at
 * once, and Update searches again whenever the reference is empty, so a missing roster or an empty
 * list only means another try on the next frame.
 */
#include "content/destruction/PlayerMarkerKeeper.h"

#include "engine/scene/GameObject.h"
#include "game/fleet/LevelManager.h"
#include "game/tower/PlayerController.h"
#include "game/turrets/LaserMovementController.h"

namespace content {

void PlayerMarkerKeeper::Start() { MarkFirstCarrier(); }

void PlayerMarkerKeeper::Update() {
  if (!_marker) MarkFirstCarrier();
}

void PlayerMarkerKeeper::MarkFirstCarrier() {
  game::LevelManager* roster = game::LevelManager::Instance();
  if (!roster) return;
  for (auto& carrier : roster->AllLaserMovementParentsInGame) {
    game::LaserMovementController* c = carrier.Get();
    if (!c || c->IsDestroyed() || c->gameObject().IsDestroyed()) continue;
    game::PlayerController* marker = c->gameObject().GetComponent<game::PlayerController>();
    // An existing marker is reused, so a carrier doesn't get a second one.
    if (!marker) marker = &c->gameObject().AddComponent<game::PlayerController>();
    _marker = marker->RefTo(marker);
    return;
  }
}

}  // namespace content

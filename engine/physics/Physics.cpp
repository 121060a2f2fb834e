/*
 * Forwards each call to the world that PhysicsWorld::Get returns at that moment, so a change of
 * current world shows from the next call. With none set, Get falls back to a static world of its
 * own.
 */
#include "engine/physics/Physics.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // Still runs the full nearest-hit search; only the result is dropped.
  RaycastHit ignored;
  return PhysicsWorld::Get().Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

// Replaces the contents of hits and sorts them nearest first; a zero-length direction leaves the
// list empty.
int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask, std::vector<Collider*>& out,
                           QueryTriggerInteraction triggers) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, out, triggers);
}

glm::vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

// Also wakes every body, so sleeping ones feel the change.
void Physics::SetGravity(const glm::vec3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine

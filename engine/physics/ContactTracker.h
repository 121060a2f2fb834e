#pragma once
// Tells which collider pairs started touching in a step, from every contact Bullet holds
// after it. A pair starts touching when one of its contacts comes within kStartDistance and
// goes on touching while Bullet keeps any contact point for it, so a resting contact does
// not start again and again. Pairs are named by the colliders' contact ids, never by
// address, so a collider that left the world and came back starts afresh.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;

class ContactTracker {
 public:
  static constexpr float kStartDistance = 0.001f;

  struct Touch {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    float distance = 0.f;
    glm::vec3 point{0.f};     // between the two surfaces, in world space
    glm::vec3 normalOnB{0.f}; // from b towards a
  };

  ContactTracker();
  // One contact point of this step between two colliders in the world.
  void Add(Collider& a, uint32_t idA, Collider& b, uint32_t idB, float distance, const glm::vec3& point,
           const glm::vec3& normalOnB);
  // Ends the step: appends the pairs that started touching (ordered by pair) and
  // remembers every touching pair for the next step.
  void Finish(std::vector<Touch>& started);
  size_t touchingCount() const { return _touching.size(); }
  void Clear();

 private:
  std::vector<Touch> _points;      // this step's contacts, before Finish
  std::vector<uint64_t> _touching; // sorted keys of the pairs touching after the last step
  std::vector<uint64_t> _next;
};

}  // namespace engine

#pragma once
// Balls without spin that fall under gravity, bounce on and slide over static boxes, fall
// asleep once still, and sensor boxes that only report the balls that enter them. For many
// small, short-lived pieces that meet nothing but a floor: a flat array stepped in one pass,
// with no broadphase and no rigid-body solver. Balls pass through each other. Boxes are
// axis-aligned in world space; a ball keeps one bit per box, so there are at most kMaxBoxes of
// each kind.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class BallWorld {
 public:
  static constexpr int kMaxBoxes = 32;
  static constexpr uint32_t kNone = ~0u;

  struct Settings {
    glm::vec3 gravity{0.f, -9.81f, 0.f};
    float drag = 0.f;        // per second, as a Rigidbody's
    float bounce = 0.f;      // restitution on solid boxes
    float friction = 0.25f;  // Coulomb friction on solid boxes
    float sleepSpeed = 0.05f;
    float sleepSeconds = 0.5f;  // at rest on a box this long, a ball stops being stepped
  };

  enum class EventKind : uint8_t {
    Touched,  // a ball started touching a solid box
    Entered,  // a ball started overlapping a sensor box
  };
  struct Event {
    uint32_t ball;
    uint16_t box;
    EventKind kind;
  };

  struct Ball {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float radius = 0.f;
    float stillSeconds = 0.f;
    uint32_t touching = 0;     // bit per solid box
    uint32_t overlapping = 0;  // bit per sensor box
    bool live = false;
    bool asleep = false;
  };

  BallWorld() = default;
  explicit BallWorld(const Settings& settings) : _settings(settings) {}

  // A new ball at rest at the origin, in a slot a removed ball left when there is one.
  uint32_t Add(float radius);
  void Remove(uint32_t ball);
  // Puts a ball somewhere with a velocity, awake, touching and overlapping nothing yet.
  void Launch(uint32_t ball, const glm::vec3& position, const glm::vec3& velocity);
  // Moves a ball by hand, keeping its velocity and the contacts it had.
  void Teleport(uint32_t ball, const glm::vec3& position);
  void SetVelocity(uint32_t ball, const glm::vec3& velocity);
  const Ball& ball(uint32_t ball) const { return _balls[ball]; }
  void SetGravity(const glm::vec3& gravity) { _settings.gravity = gravity; }
  size_t liveCount() const { return _live; }

  // Boxes by centre and half size; -1 when every slot of that kind is taken.
  int AddSolid(const glm::vec3& center, const glm::vec3& halfSize) { return AddBox(_solids, center, halfSize); }
  int AddSensor(const glm::vec3& center, const glm::vec3& halfSize) { return AddBox(_sensors, center, halfSize); }
  // Moves a box; balls then meet it afresh (placing it where it is changes nothing).
  void PlaceSolid(int box, const glm::vec3& center, const glm::vec3& halfSize);
  void PlaceSensor(int box, const glm::vec3& center, const glm::vec3& halfSize);
  void RemoveSolid(int box);
  void RemoveSensor(int box);

  // Advances every awake ball by dt seconds. The events of this step replace the last step's.
  void Step(float dt);
  const std::vector<Event>& events() const { return _events; }

 private:
  struct Box {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};
    bool used = false;
  };

  static int AddBox(std::vector<Box>& boxes, const glm::vec3& center, const glm::vec3& halfSize);
  static bool PlaceBox(std::vector<Box>& boxes, int box, const glm::vec3& center, const glm::vec3& halfSize);
  void Forget(int box, uint32_t Ball::*bits);
  static bool RemoveBox(std::vector<Box>& boxes, int box);
  void Collide(uint32_t index, Ball& b);
  void Sense(uint32_t index, Ball& b);
  void Wake(Ball& b);

  Settings _settings;
  std::vector<Ball> _balls;
  std::vector<uint32_t> _freeSlots;
  std::vector<Box> _solids;
  std::vector<Box> _sensors;
  std::vector<Event> _events;
  size_t _live = 0;
};

}  // namespace engine

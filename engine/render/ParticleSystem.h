#pragma once
// A particle effect: bursts and a steady rate of particles thrown from a cone or a sphere
// around the object (the cone opens along the object's forward axis), falling with gravity,
// shrinking and fading over their lifetime.
//
// The play state (Play/Stop/isPlaying/duration/loop) runs in Update with scaled time, headless
// too, so game code can rely on it. The particles themselves are simulated only by a renderer
// (Simulate), with their own random numbers: drawing never changes the game's random sequence.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleShape { Cone, Sphere };
enum class ParticleLook { Billboard, Cube };

class ParticleSystem : public Component {
 public:
  // Main
  float duration = 1.f;
  bool loop = false;
  bool playOnAwake = true;  // plays each time the object is activated
  float startLifetime = 0.8f;
  float startSpeed = 3.f;
  float startSize = 0.15f;
  Color startColor = Colors::White;
  float endSizeFactor = 0.2f;  // size at the end of a particle's life, as a factor of its start size
  float endAlpha = 0.f;        // opacity at the end of a particle's life
  float gravityModifier = 0.f; // multiples of 9.81 downward
  int maxParticles = 64;
  // Emission
  int burstCount = 12;       // at the start of every cycle
  float rateOverTime = 0.f;  // particles per second while emitting
  // Shape
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25.f;  // degrees from the axis
  float radius = 0.1f;
  ParticleLook look = ParticleLook::Cube;

  Material& material() { return _material; }
  const Material& material() const { return _material; }

  void Play();
  // Stops emitting; live particles run out unless clear.
  void Stop(bool clear = false);
  void Clear();
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  float time() const { return _time; }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(_particles.size()); }

  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
  };
  const std::vector<Particle>& particles() const { return _particles; }
  // The renderer's step: emits what is due and moves the particles by dt seconds.
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  ~ParticleSystem() override;

 private:
  template <class>
  friend class RenderList;
  void Emit(int count);
  float NextRandom();  // [0, 1)

  Material _material{"Particle", Colors::White, 0.f};
  std::vector<Particle> _particles;
  float _time = 0.f;
  float _sinceStop = 0.f;
  float _rateCarry = 0.f;
  int _pendingBurst = 0;
  uint32_t _random = 0;
  bool _playing = false;
  bool _emitting = false;
  int _renderSlot = -1;
};

}  // namespace engine

#pragma once
// A rope that hangs between two fixed ends, stretches under what hangs on it and can tear:
// a chain of Bullet soft-body links in a soft-body world of its own, stepped in FixedUpdate
// (just before the physics step, which then sees where the rope went).
//
// It is drawn as one stretched copy of its object's MeshRenderer per link (the renderer's
// mesh, along its local y, in its material's colour; the renderer itself stays hidden), so
// recolouring that one material recolours the rope. Each link is a child object with a
// trigger box around it whose contacts go to the contact receiver (see ContactRelay).
//
// Bodies can hang on it: Attach makes a body kinematic and carries it with the nearest
// node, which gains the body's mass, so a loaded rope sags and stretches. stretchingScale
// multiplies the links' rest lengths (below 1 the rope pulls tighter). With tearing on, the
// most strained link parts as soon as its strain passes tearResistance; the loose ends
// fall with their loads. Switching the rope off or destroying it lets go of every body.
// Main thread only.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class MeshRenderer;
class Rigidbody;

class SoftRope : public Component {
 public:
  struct Settings {
    glm::vec3 start{-1.f, 0.f, 0.f};  // fixed ends, in the object's local space
    glm::vec3 end{1.f, 0.f, 0.f};
    int links = 16;
    float length = 0.f;       // at stretching scale 1; 0 = the distance between the ends
    float mass = 1.f;         // of the whole rope, spread over its free nodes
    float stiffness = 1.f;    // of a link, 0..1
    float damping = 0.05f;    // 0..1
    int iterations = 8;       // position solver passes per step
    float thickness = 0.05f;  // drawn diameter
    float catchSize = 0.4f;   // cross-section of each link's trigger box
    int linkLayer = 0;        // layer of the link objects (and their triggers)
  };

  SoftRope();
  explicit SoftRope(Settings settings);
  ~SoftRope() override;

  float stretchingScale() const { return _stretchingScale; }
  void SetStretchingScale(float scale);
  bool tearingEnabled = false;
  float tearResistance = 0.1f;  // strain (stretch beyond the rest length, as a fraction) a link bears

  // Hangs body on the nearest free node; false when it already hangs here or the rope is not simulated.
  bool Attach(Rigidbody& body);
  // Lets the body go (dynamic again) if it hangs here.
  void Detach(Rigidbody& body);
  bool IsAttached(const Rigidbody& body) const;
  int loadCount() const { return static_cast<int>(_loads.size()); }

  bool isTorn() const { return _torn; }
  int linkCount() const;  // links still whole
  int nodeCount() const;
  glm::vec3 NodePosition(int index) const;  // world space
  // The largest strain of any whole link.
  float MaxStrain() const;

  // Who hears the links' trigger contacts; the rope's own object when none is set.
  void SetContactReceiver(Ref<GameObject> receiver);

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct BulletParts;
  struct Load {
    Ref<Rigidbody> body;
    int node;
    float mass;
    glm::vec3 offset;
  };

  void Build();
  void ApplyRestLengths();
  void TearMostStrained();
  void CarryLoads();
  void PlaceLinks();
  void Release(size_t loadIndex);
  void ReleaseAll();
  void ChangeNodeMass(int node, float delta);

  Settings _settings;
  std::unique_ptr<BulletParts> _bullet;
  std::vector<Ref<GameObject>> _linkObjects;
  std::vector<Load> _loads;
  Ref<GameObject> _receiver;
  Ref<MeshRenderer> _look;
  float _stretchingScale = 1.f;
  float _baseRestLength = 0.f;
  bool _restLengthsDirty = true;
  bool _torn = false;
};

}  // namespace engine

/*
 * Runs one Bullet soft-body chain and copies its state onto scene objects. Build makes the chain
 * and one child object per link. Each FixedUpdate then applies pending rest lengths, steps the
 * chain, tears at most one link, moves the hanging bodies and lays the link objects along the
 * result. Loads refer to nodes by index, which stays valid because tearing removes links and never
 * nodes. Link objects match links by index only, so which object draws which stretch can change
 * after a tear.
 */
#include "engine/physics/SoftRope.h"

#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ContactRelay.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
using bullet::ToBt;
using bullet::ToGlm;

namespace {
// Bullet treats a node of zero mass as fixed in place, so this floor keeps the free nodes movable.
constexpr float kMinNodeMass = 1e-4f;
constexpr float kDrawnOverlap = 1.08f;  // links overlap a little so bends show no gaps
}  // namespace

// The soft-body world holds nothing but this rope: it touches no rigid body, so hanging
// bodies are carried by hand rather than through contacts.
struct SoftRope::BulletParts {
  // The order of these members matters: each is handed pointers to earlier ones, and they are
  // destroyed in reverse, so the world goes before what it points to.
  btSoftBodyRigidBodyCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btSoftBody* rope = nullptr;  // owned: removed and deleted with the parts

  // Runs before the members are destroyed, so the world still exists when the rope is taken out of
  // it.
  ~BulletParts() {
    if (!rope) return;
    world.removeSoftBody(rope);
    delete rope;
  }
};

SoftRope::SoftRope() = default;
SoftRope::SoftRope(Settings settings) : _settings(settings) {}
// Defined here, where BulletParts is complete, because the unique_ptr must be able to delete it.
SoftRope::~SoftRope() = default;

void SoftRope::SetStretchingScale(float scale) {
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(scale > 0.f) || !std::isfinite(scale)) {
    Log::Warning("SoftRope " + gameObject().name() + ": stretching scale must be positive; kept " +
                 std::to_string(_stretchingScale));
    return;
  }
  if (scale == _stretchingScale) return;
  _stretchingScale = scale;
  // Only marked here; the next FixedUpdate writes the new lengths just before it steps.
  _restLengthsDirty = true;
}

// Works before and after Build: the stored receiver is used when links are made, and relays that
// already exist are switched over at once. A null receiver falls back to the rope's own object.
void SoftRope::SetContactReceiver(Ref<GameObject> receiver) {
  _receiver = std::move(receiver);
  for (auto& link : _linkObjects)
    if (GameObject* o = link.Get())
      if (auto* relay = o->GetComponent<ContactRelay>()) relay->SetReceiver(_receiver ? _receiver : gameObject().ref());
}

void SoftRope::Awake() { Build(); }

void SoftRope::Build() {
  if (_settings.links < 1) {
    Log::Warning("SoftRope " + gameObject().name() + ": needs at least one link; made with one");
    _settings.links = 1;
  }
  // The ends are converted to world space once, here; from then on the nodes live in world space.
  const glm::vec3 from = transform().TransformPoint(_settings.start);
  const glm::vec3 to = transform().TransformPoint(_settings.end);
  const float span = glm::length(to - from);
  // A length greater than the span gives a slack rope. With a span of 2, no set length and 16
  // links, each link rests at 0.125.
  const float length = _settings.length > 0.f ? _settings.length : span;
  _baseRestLength = length / static_cast<float>(_settings.links);

  _bullet = std::make_unique<BulletParts>();
  btSoftBodyWorldInfo& info = _bullet->world.getWorldInfo();
  info.m_broadphase = &_bullet->broadphase;
  info.m_dispatcher = &_bullet->dispatcher;
  // Bullet's soft bodies read gravity from this info rather than from the world's own setting, so
  // both get the same value.
  info.m_gravity = btVector3(0.f, -9.81f, 0.f);
  info.air_density = 0.f;
  info.m_sparsesdf.Initialize();
  _bullet->world.setGravity(info.m_gravity);

  // Both ends fixed (flags 1 and 2): they get no mass and never move.
  btSoftBody* rope = btSoftBodyHelpers::CreateRope(info, ToBt(from), ToBt(to), _settings.links - 1, 1 | 2);
  rope->m_materials[0]->m_kLST = std::clamp(_settings.stiffness, 0.01f, 1.f);
  rope->m_cfg.piterations = std::max(1, _settings.iterations);
  rope->m_cfg.kDP = std::clamp(_settings.damping, 0.f, 1.f);
  const int nodes = rope->m_nodes.size();
  // CreateRope makes one more node than there are links, and the two ends take no share. For 16
  // links that is 17 nodes, so a mass of 1 gives each of the 15 free nodes 1/15. With a single
  // link there is no free node; the inner max avoids dividing by zero and the loop below does
  // nothing.
  const float nodeMass = std::max(_settings.mass / static_cast<float>(std::max(1, nodes - 2)), kMinNodeMass);
  for (int i = 1; i < nodes - 1; ++i) rope->setMass(i, nodeMass);
  rope->m_bUpdateRtCst = false;  // the next step would reset the rest lengths to the current lengths
  _bullet->world.addSoftBody(rope);
  _bullet->rope = rope;
  _restLengthsDirty = true;
  // CreateRope measured the rest lengths from the straight line between the ends, so the
  // configured length takes effect only through this call.
  ApplyRestLengths();

  // The drawn links: the object's own renderer is the look, hidden itself.
  Mesh mesh = MeshLibrary::Get().Cylinder(12);
  Material material{"Rope", Colors::White, 0.f};
  if (auto* look = gameObject().GetComponent<MeshRenderer>()) {
    if (look->mesh.id() != 0) mesh = look->mesh;
    material = look->material();
    look->visible = false;
    _look = look->RefTo(look);
  }
  const float thickness = std::max(_settings.thickness, 1e-3f);
  // For example, a catch size of 0.4 on a thickness of 0.05 gives 8, which the link's sideways
  // scale of 0.05 brings back to 0.4.
  const float catchSide = std::max(_settings.catchSize, thickness) / thickness;  // undoes the link's scale
  _linkObjects.clear();
  _linkObjects.reserve(static_cast<size_t>(_settings.links));
  const Ref<GameObject> receiver = _receiver ? _receiver : gameObject().ref();
  for (int i = 0; i < _settings.links; ++i) {
    GameObject& link = gameObject().CreateChild("Link" + std::to_string(i));
    link.SetLayer(_settings.linkLayer);
    link.AddComponent<MeshRenderer>(mesh, material);
    auto& trigger = link.AddComponent<BoxCollider>(glm::vec3(catchSide, 1.f, catchSide));
    trigger.SetTrigger(true);
    link.AddComponent<ContactRelay>(receiver).SetPartsRoot(gameObject().ref());
    _linkObjects.push_back(link.ref());
  }
  PlaceLinks();
}

// Bullet's position solver compares squared lengths with m_c1, so m_rl and m_c1 must change
// together. updateLinkConstants then refreshes only the factor that comes from node masses and
// stiffness.
void SoftRope::ApplyRestLengths() {
  if (!_restLengthsDirty || !_bullet) return;
  _restLengthsDirty = false;
  const float rest = _baseRestLength * _stretchingScale;
  // Set by hand: updateConstants would reset the rest lengths to the current lengths.
  for (int i = 0; i < _bullet->rope->m_links.size(); ++i) {
    btSoftBody::Link& link = _bullet->rope->m_links[i];
    link.m_rl = rest;
    link.m_c1 = rest * rest;
  }
  _bullet->rope->updateLinkConstants();
}

void SoftRope::FixedUpdate() {
  if (!_bullet) return;
  ApplyRestLengths();
  // Zero substeps makes Bullet advance by exactly the given time in one step, with no remainder
  // carried over.
  _bullet->world.stepSimulation(Time::fixedDeltaTime(), 0, Time::fixedDeltaTime());
  if (tearingEnabled) TearMostStrained();
  CarryLoads();
  PlaceLinks();
}

// Strain is length / rest - 1: a link resting at 0.125 and now 0.15 long has 0.2. Starting from 0
// means a slack rope reports 0, not a negative value.
float SoftRope::MaxStrain() const {
  if (!_bullet) return 0.f;
  float worst = 0.f;
  const auto& links = _bullet->rope->m_links;
  for (int i = 0; i < links.size(); ++i) {
    const float rest = links[i].m_rl;
    if (rest <= 0.f) continue;
    worst = std::max(worst, (links[i].m_n[1]->m_x - links[i].m_n[0]->m_x).length() / rest - 1.f);
  }
  return worst;
}

// Parts one link per call at most, so after a tear the chain is stepped again before another link
// can go.
void SoftRope::TearMostStrained() {
  auto& links = _bullet->rope->m_links;
  int worst = -1;
  // Starting at the limit leaves worst at -1 unless some link exceeds it; a strain equal to the
  // limit holds.
  float worstStrain = tearResistance;
  for (int i = 0; i < links.size(); ++i) {
    const float rest = links[i].m_rl;
    if (rest <= 0.f) continue;
    const float strain = (links[i].m_n[1]->m_x - links[i].m_n[0]->m_x).length() / rest - 1.f;
    if (strain > worstStrain) {
      worstStrain = strain;
      worst = i;
    }
  }
  if (worst < 0) return;
  // Links are independent constraints along the chain: dropping one parts the rope there.
  links.swap(worst, links.size() - 1);
  // The last link has taken the torn one's slot. If link 5 of 16 parts, old link 15 becomes link 5
  // and PlaceLinks switches off the object Link15.
  links.pop_back();
  _torn = true;
}

bool SoftRope::Attach(Rigidbody& body) {
  if (!_bullet || IsAttached(body)) return false;
  const auto& nodes = _bullet->rope->m_nodes;
  if (nodes.size() < 3) return false;  // only the fixed ends: nothing can hang
  const btVector3 at = ToBt(body.position());
  // The search covers nodes 1 to size - 2, because a fixed end would not yield to the load.
  int nearest = 1;
  float best = (nodes[1].m_x - at).length2();
  for (int i = 2; i < nodes.size() - 1; ++i) {
    const float d = (nodes[i].m_x - at).length2();
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  glm::vec3 offset = body.position() - ToGlm(nodes[nearest].m_x);
  const float reach = std::max(_settings.catchSize, _settings.thickness);
  if (glm::length(offset) > reach) offset *= reach / glm::length(offset);  // it hangs where it touched
  const float mass = std::max(body.mass(), kMinNodeMass);
  body.SetVelocity(glm::vec3(0.f));
  // While it hangs, the body is placed by CarryLoads and not by forces.
  body.SetKinematic(true);
  ChangeNodeMass(nearest, mass);
  // The mass is stored so that Release takes off exactly what was added here, even if the body's
  // own mass changes meanwhile.
  _loads.push_back({body.RefTo(&body), nearest, mass, offset});
  return true;
}

void SoftRope::Detach(Rigidbody& body) {
  for (size_t i = 0; i < _loads.size(); ++i)
    if (_loads[i].body.Get() == &body) {
      Release(i);
      return;
    }
}

bool SoftRope::IsAttached(const Rigidbody& body) const {
  for (const Load& load : _loads)
    if (load.body.Get() == &body) return true;
  return false;
}

// Fills the gap with the last load, so indices of other loads may change. The node loses the
// weight even when the body no longer exists.
void SoftRope::Release(size_t loadIndex) {
  Load load = std::move(_loads[loadIndex]);
  _loads[loadIndex] = std::move(_loads.back());
  _loads.pop_back();
  if (_bullet) ChangeNodeMass(load.node, -load.mass);
  if (Rigidbody* body = load.body.Get()) body->SetKinematic(false);
}

void SoftRope::ReleaseAll() {
  while (!_loads.empty()) Release(_loads.size() - 1);
}

// setMass raises the flag that makes Bullet re-measure rest lengths, so it must be cleared after
// that call, not before. The link constants depend on node masses and are refreshed for the same
// change.
void SoftRope::ChangeNodeMass(int node, float delta) {
  btSoftBody& rope = *_bullet->rope;
  const float mass = rope.getMass(node);
  rope.setMass(node, std::max(mass + delta, kMinNodeMass));
  rope.m_bUpdateRtCst = false;  // keep the rest lengths: a load stretches the rope, it does not lengthen it
  rope.updateLinkConstants();
}

// A body that was switched off (put back in a pool) or destroyed no longer hangs here.
void SoftRope::CarryLoads() {
  // Runs backwards because Release moves the last load into the freed slot. Releasing index 1 of 3
  // puts load 2 there, which has already been handled.
  for (size_t i = _loads.size(); i-- > 0;) {
    Rigidbody* body = _loads[i].body.Get();
    if (!body || !body->isActiveAndEnabled()) {
      Release(i);
      continue;
    }
    body->MovePosition(ToGlm(_bullet->rope->m_nodes[_loads[i].node].m_x) + _loads[i].offset);
  }
}

void SoftRope::PlaceLinks() {
  const auto& links = _bullet->rope->m_links;
  const float thickness = std::max(_settings.thickness, 1e-3f);
  const MeshRenderer* look = _look.Get();
  for (size_t i = 0; i < _linkObjects.size(); ++i) {
    GameObject* link = _linkObjects[i].Get();
    if (!link) continue;
    // Objects beyond the remaining link count are switched off, and their triggers with them.
    const bool whole = static_cast<int>(i) < links.size();
    if (link->activeSelf() != whole) link->SetActive(whole);
    if (!whole) continue;
    const glm::vec3 a = ToGlm(links[static_cast<int>(i)].m_n[0]->m_x);
    const glm::vec3 b = ToGlm(links[static_cast<int>(i)].m_n[1]->m_x);
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    // A link of almost no length has no direction to normalise, so it keeps the identity rotation.
    const glm::quat turn =
        length > 1e-6f ? glm::quat(glm::vec3(0.f, 1.f, 0.f), along / length) : glm::quat(1.f, 0.f, 0.f, 0.f);
    link->transform().SetPositionAndRotation((a + b) * 0.5f, turn);
    link->transform().SetLocalScale(glm::vec3(thickness, std::max(length * kDrawnOverlap, 1e-3f), thickness));
    // Copied on each placement, so a colour change on the hidden renderer shows after the next
    // fixed step.
    if (look)
      if (auto* drawn = link->GetComponent<MeshRenderer>()) drawn->material().color = look->material().color;
  }
}

void SoftRope::OnDisable() { ReleaseAll(); }

void SoftRope::OnDestroy() {
  // Must come before the reset: giving back the node masses needs the Bullet rope.
  ReleaseAll();
  _bullet.reset();
}

int SoftRope::linkCount() const { return _bullet ? _bullet->rope->m_links.size() : 0; }

int SoftRope::nodeCount() const { return _bullet ? _bullet->rope->m_nodes.size() : 0; }

// Indices 0 and nodeCount() - 1 are the fixed ends. A bad index or an unbuilt rope gives the world
// origin.
glm::vec3 SoftRope::NodePosition(int index) const {
  if (!_bullet || index < 0 || index >= _bullet->rope->m_nodes.size()) return glm::vec3(0.f);
  return ToGlm(_bullet->rope->m_nodes[index].m_x);
}

}  // namespace engine
